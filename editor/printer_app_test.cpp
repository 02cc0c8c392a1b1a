// The printer application on the virtual terminal: opening PRINTER.RES at start-up and with
// File > Open, the failure messages, and File > Open kept to one Select Printer dialog.
#include "editor/printer_app.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "editor/printer_app_testing.h"
#include "editor/printer_commands.h"
#include "editor/prn_select_dialog.h"
#include "framework/app/desktop.h"
#include "framework/views/keys.h"

namespace {

// The bytes of path, or what it is when it is no plain file (never opened: a pipe would block).
std::string Slurp(const std::string& path) {
  const std::filesystem::file_status status = std::filesystem::symlink_status(path);
  if (std::filesystem::is_symlink(status)) return "<link to " + std::filesystem::read_symlink(path).string() + ">";
  if (std::filesystem::is_directory(status)) return "<directory>";
  if (std::filesystem::is_fifo(status)) return "<named pipe>";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int SelectDialogs() {
  int n = 0;
  for (TView* v : Desktop->Subviews()) n += dynamic_cast<TPrnSelectDialog*>(v) != nullptr;
  return n;
}

// The ASCII words of text, in order; every other character separates them (frames, shading).
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words(1);
  for (const char ch : text) {
    if (ch > ' ' && ch < 0x7F) {
      words.back() += ch;
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

class PrinterApp : public PrinterAppTest {
 protected:
  // Whether the words of text stand one after another on the screen, however a box wraps them.
  bool ShowsWords(std::string_view text) const {
    const std::vector<std::string> screen = Words(vt.Text());
    const std::vector<std::string> wanted = Words(text);
    return std::search(screen.begin(), screen.end(), wanted.begin(), wanted.end()) != screen.end();
  }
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
  struct TCase {
    const char* what;
    std::function<void()> make;
    const char* message;  // its first line
    std::string cause;    // the rest of it
  };
  std::vector<TCase> cases = {
      {"missing", [] {}, "Cannot find file (PRINTER.RES).", ""},
      {"a dangling symbolic link", [] { std::filesystem::create_symlink("GONE.RES", "PRINTER.RES"); },
       "Cannot find file (PRINTER.RES).", ""},
      {"a directory", [] { std::filesystem::create_directory("PRINTER.RES"); }, "PRINTER.RES cannot be used:",
       "it is a directory."},
      {"read-only",
       [] {
         WriteDatabase({"Epson"});
         ::chmod("PRINTER.RES", 0444);
       },
       "PRINTER.RES cannot be used:", "it is read-only."},
      {"a named pipe", [] { ::mkfifo("PRINTER.RES", 0644); }, "PRINTER.RES cannot be used:",
       "it is a named pipe, not a file."},
      {"a device", [] { std::filesystem::create_symlink("/dev/null", "PRINTER.RES"); },
       "PRINTER.RES cannot be used:", "it is a device, not a file."},
      {"a symbolic-link loop", [] { std::filesystem::create_symlink("PRINTER.RES", "PRINTER.RES"); },
       "PRINTER.RES cannot be used:", std::strerror(ELOOP) + std::string(".")},
      {"damaged",
       [] {
         std::ofstream("PRINTER.RES", std::ios::binary)
             << std::string("FBPR\x13\0\0\0\xD2\x04\0\0", 12) << std::string(15, '\0');
       },
       "PRINTER.RES is damaged:", ""},
  };
  // Permissions bind everyone but root.
  if (::geteuid() != 0) {
    cases.push_back({"no permission",
                     [] {
                       WriteDatabase({"Epson"});
                       ::chmod("PRINTER.RES", 0);
                     },
                     "PRINTER.RES cannot be used:", std::strerror(EACCES) + std::string(".")});
  }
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
         Check([&] { seenAgain = ShowsWords(c.message + (" " + c.cause)); }),
         Keys({kbEnter}),
         Check([&] {
           EXPECT_FALSE(Shows(c.message));
           EXPECT_EQ(SelectDialogs(), 0);
         })},
        {kbEnter});
    EXPECT_TRUE(WasShown(c.message, from));
    EXPECT_TRUE(seenAgain);
    EXPECT_EQ(Slurp("PRINTER.RES"), before) << "the file is never written";
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status("PRINTER.RES"))) {
      ::chmod("PRINTER.RES", 0644);
    }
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
