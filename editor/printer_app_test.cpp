// The printer application on the virtual terminal: opening PRINTER.RES at start-up and with
// File > Open, the failure messages, and File > Open kept to one Select Printer dialog.
#include "editor/printer_app.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "editor/printer_app_testing.h"
#include "editor/printer_commands.h"
#include "editor/prn_select_dialog.h"
#include "framework/app/desktop.h"
#include "framework/views/keys.h"

namespace {

std::string Slurp(const std::string& path) {
  if (std::filesystem::is_directory(path)) return "<directory>";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int SelectDialogs() {
  int n = 0;
  for (TView* v : Desktop->Subviews()) n += dynamic_cast<TPrnSelectDialog*>(v) != nullptr;
  return n;
}

class PrinterApp : public PrinterAppTest {
 protected:
  // Whether text was written to the terminal since its frame number from (a message shown
  // during start-up is gone from the screen once the script runs).
  bool WasShown(std::string_view text, size_t from = 0) const {
    const std::vector<std::string>& frames = vt.PresentedBytes();
    for (size_t i = from; i < frames.size(); ++i) {
      if (frames[i].find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(PrinterApp, AFileThatCannotBeOpenedIsReportedAndFileOpenTriesAgain) {
  const struct {
    const char* what;
    std::function<void()> make;
    const char* message;
  } cases[] = {
      {"missing", [] {}, "Cannot find file (PRINTER.RES)."},
      {"a directory", [] { std::filesystem::create_directory("PRINTER.RES"); },
       "Cannot find file (PRINTER.RES)."},
      {"read-only",
       [] {
         WriteDatabase({"Epson"});
         ::chmod("PRINTER.RES", 0444);
       },
       "Cannot find file (PRINTER.RES)."},
      {"damaged",
       [] {
         std::ofstream("PRINTER.RES", std::ios::binary)
             << std::string("FBPR\x13\0\0\0\xD2\x04\0\0", 12) << std::string(15, '\0');
       },
       "PRINTER.RES is damaged:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all("PRINTER.RES");
    c.make();
    const std::string before = Slurp("PRINTER.RES");
    const size_t from = vt.PresentedBytes().size();
    bool seenAgain = false;
    Run({Check([&] {
           EXPECT_EQ(SelectDialogs(), 0);
           EXPECT_TRUE(TView::CommandEnabled(cmOpenDatabase));
         }),
         Keys({kbF3}),
         Check([&] { seenAgain = Shows(c.message); }),
         Keys({kbEnter}),
         Check([&] {
           EXPECT_FALSE(Shows(c.message));
           EXPECT_EQ(SelectDialogs(), 0);
         })},
        {kbEnter});
    EXPECT_TRUE(WasShown(c.message, from));
    EXPECT_TRUE(seenAgain);
    EXPECT_EQ(Slurp("PRINTER.RES"), before) << "the file is never written";
    ::chmod("PRINTER.RES", 0644);
  }
}

TEST_F(PrinterApp, ADatabaseInUseByAnotherWriterIsReported) {
  WriteDatabase({"Epson"});
  platform::TError error;
  std::unique_ptr<TPrinterDatabase> other = TPrinterDatabase::Open("PRINTER.RES", true, error);
  ASSERT_TRUE(other) << error.Text();
  Run({Check([&] { EXPECT_EQ(SelectDialogs(), 0); })}, {kbEnter});
  EXPECT_TRUE(WasShown("PRINTER.RES is in use by"));
  // Once the other writer is gone File > Open opens it.
  other.reset();
  Run({Check([&] { EXPECT_EQ(SelectDialogs(), 1); })});
}

TEST_F(PrinterApp, FileOpenIsGreyedWhileTheDialogIsOpenAndOpensAFreshOneAfterClose) {
  WriteDatabase({"Epson", "HP LaserJet"});
  Run({Check([&] {
         EXPECT_EQ(SelectDialogs(), 1);
         EXPECT_TRUE(Shows("Select Printer"));
         EXPECT_FALSE(TView::CommandEnabled(cmOpenDatabase));
       }),
       // F3 twice before an idle pass could grey the item: still one dialog.
       Keys({kbF3, kbF3}),
       Check([&] { EXPECT_EQ(SelectDialogs(), 1); }),
       Keys({kbEsc}),
       Check([&] {
         EXPECT_EQ(SelectDialogs(), 0);
         EXPECT_TRUE(TView::CommandEnabled(cmOpenDatabase));
         // The file changes while no dialog holds it.
         platform::TError error;
         auto db = TPrinterDatabase::Open("PRINTER.RES", true, error);
         ASSERT_TRUE(db);
         EXPECT_TRUE(db->Put(TPrinter(), "Brother").Ok());
       }),
       Keys({kbF3}),
       Check([&] {
         ASSERT_EQ(SelectDialogs(), 1);
         EXPECT_TRUE(Shows("Brother"));
         EXPECT_FALSE(TView::CommandEnabled(cmOpenDatabase));
       })});
}

TEST_F(PrinterApp, EveryWayOfClosingTheDialogClosesTheDatabase) {
  WriteDatabase({"Epson"});
  const struct {
    const char* what;
    std::function<void(platform::VirtualTerminal&)> close;
  } ways[] = {
      {"Esc", [](platform::VirtualTerminal& vt) { vt.FeedKey(kbEsc); }},
      {"the Close button", [](platform::VirtualTerminal& vt) { vt.FeedKey(kbAltC); }},
      {"Window > Close", [](platform::VirtualTerminal& vt) { vt.FeedKey(kbAltF3); }},
      {"the close box",
       [](platform::VirtualTerminal& vt) {
         const auto title = vt.Find("Select Printer");
         ASSERT_TRUE(title);
         // The close box "[■]" sits at columns 2 to 4 of the frame's top line.
         vt.Click(12 + 3, title->second);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    Run({Check([&] { EXPECT_EQ(SelectDialogs(), 1); }),
         Check([&] { way.close(vt); }),
         Check([&] {
           EXPECT_EQ(SelectDialogs(), 0);
           // The lock is gone with the database: another writer may open it.
           platform::TError error;
           EXPECT_TRUE(TPrinterDatabase::Open("PRINTER.RES", true, error)) << error.Text();
         })});
  }
}

}  // namespace
