// varnex at home in the terminals users have: in tmux, terminals of 32 and 60 rows filled to
// the last row, a resize from 25 to 50 rows and back while a modal dialog runs, and a click
// right after typing that presses OK; and the main path (Fonts, a code typed, OK, Alt-X) with
// GNU screen as the terminal, which lacks some sequences tmux has. Each ends by checking the
// database with varnex-db.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/run_program_testing.h"
#include "tests/e2e/tmux_session.h"

namespace e2e {
namespace {

const std::filesystem::path kSample =
    std::filesystem::path(__FILE__).parent_path() / "../../examples/PRINTER.RES";
const std::string kFirstPrinter = "Citizen 120D";
// What status line rows show: the Select Printer window's, and any editor dialog's.
const std::string kHelp = "F1 Help";
// The desktop's background.
const std::string kBackground = "\u2592";

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A session of the given size whose directory holds a copy of the sample database.
std::unique_ptr<TmuxSession> SessionWithSample(int columns, int rows) {
  std::string error;
  std::unique_ptr<TmuxSession> s = TmuxSession::Create(columns, rows, &error);
  EXPECT_TRUE(s) << error;
  if (s) std::filesystem::copy_file(kSample, std::filesystem::path(s->Dir()) / "PRINTER.RES");
  return s;
}

// varnex on a copy of the sample, waited for until the Select Printer window lists it.
std::unique_ptr<TmuxSession> StartOnSample(int columns, int rows) {
  std::unique_ptr<TmuxSession> s = SessionWithSample(columns, rows);
  if (!s) return s;
  EXPECT_TRUE(s->Run({VARNEX_PATH}));
  // The sanitizer build copies a large executable into memory first.
  EXPECT_TRUE(s->WaitForText(kFirstPrinter, 20s)) << s->Screen();
  return s;
}

// varnex-db command on the database in dir, with the arguments that follow the file.
platform::ProgramOutcome VarnexDb(const std::string& dir, const std::string& command,
                                  const std::vector<std::string>& more = {}) {
  std::vector<std::string> args = {command, dir + "/PRINTER.RES"};
  args.insert(args.end(), more.begin(), more.end());
  return platform::RunProgram(VARNEX_DB_PATH, args, dir);
}

void ExpectCleanExit(TmuxSession& s) {
  ASSERT_TRUE(s.SendKeys({"M-x"}));
  EXPECT_EQ(s.WaitForExit(), 0);
  EXPECT_EQ(s.SttyAfter(), s.SttyBefore());
  EXPECT_EQ(VarnexDb(s.Dir(), "check").status, 0);
}

// The status line on the last row and the desktop on the rows above it down to there.
bool Fills(TmuxSession& s, int rows) {
  const std::vector<std::string> lines = s.Lines();
  return static_cast<int>(lines.size()) >= rows && Has(lines[rows - 1], kHelp) &&
         Has(lines[rows - 2], kBackground);
}

TEST(Terminal, ThirtyTwoAndSixtyRowsAreFilledToTheLastRow) {
  for (int rows : {32, 60}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    auto s = StartOnSample(80, rows);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->WaitFor([&](const std::string&) { return Fills(*s, rows); })) << s->Screen();
    ExpectCleanExit(*s);
  }
}

TEST(Terminal, AResizeDuringAModalDialogMovesTheStatusLineAndTheDialogStillWorks) {
  auto s = StartOnSample(80, 25);
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->SendKeys({"Enter"}));  // Fonts, the default button
  ASSERT_TRUE(s->WaitForText("Printer Fonts")) << s->Screen();
  for (int rows : {50, 25}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    ASSERT_TRUE(s->Resize(80, rows));
    EXPECT_TRUE(s->WaitFor([&](const std::string& screen) {
      return Fills(*s, rows) && Has(screen, "Printer Fonts") &&
             static_cast<int>(s->Lines().size()) == rows;
    })) << s->Screen();
  }
  // The dialog goes on taking keys after the resizes: a code typed and OK reach the file.
  ASSERT_TRUE(s->SendKeys({"Tab"}));
  ASSERT_TRUE(s->SendText("ESC x1 ESC E"));
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  ASSERT_TRUE(s->WaitForNoText("Printer Fonts")) << s->Screen();
  ExpectCleanExit(*s);
  EXPECT_TRUE(Has(VarnexDb(s->Dir(), "show", {kFirstPrinter}).out,
                  "code \"ESC x1 ESC E\""));
}

TEST(Terminal, AClickRightAfterTypingANamePressesOk) {
  auto s = StartOnSample(80, 25);
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->SendKeys({"IC"}));  // New
  ASSERT_TRUE(s->WaitForText("Put in the new printer name")) << s->Screen();
  ASSERT_TRUE(s->SendText("Clicked printer"));
  ASSERT_TRUE(s->WaitForText("Clicked printer")) << s->Screen();
  // OK of the name dialog: below its title, with no mouse move before the click.
  const int title = s->Find("Put in the new printer name").second;
  int x = -1, y = -1;
  const std::vector<std::string> lines = s->Lines();
  for (int row = title; row < static_cast<int>(lines.size()) && x < 0; ++row) {
    if (Has(lines[row], " OK ")) {
      y = row;
      x = s->Find(lines[row].substr(lines[row].find(" OK "))).first + 2;
    }
  }
  ASSERT_GE(x, 0) << s->Screen();
  ASSERT_TRUE(s->Click(x, y));
  ASSERT_TRUE(s->WaitForNoText("Put in the new printer name")) << s->Screen();
  ExpectCleanExit(*s);
  EXPECT_TRUE(Has(VarnexDb(s->Dir(), "list").out, "Clicked printer\n"));
}

// GNU screen runs detached (screen -D -m) as varnex's terminal; keys go in with its stuff
// command and the screen comes out with hardcopy. Its sockets live in the scratch directory.
class ScreenSession {
 public:
  explicit ScreenSession(TmuxSession& host) : host_(host), dir_(host.Dir() + "/screens") {
    ::mkdir(dir_.c_str(), 0700);
  }
  bool Start() {
    return host_.Run({"screen", "-D", "-m", "-S", kName, VARNEX_PATH}, {"SCREENDIR=" + dir_});
  }
  bool Stuff(const std::string& bytes) { return Command({"stuff", bytes}); }
  std::string Hardcopy() {
    const std::string file = host_.Dir() + "/hardcopy";
    std::filesystem::remove(file);
    if (!Command({"hardcopy", file})) return "";
    return platform::FileBytes(file);
  }
  bool WaitFor(const std::string& text, bool shown = true) {
    for (int i = 0; i < 1000; ++i) {
      if (Has(Hardcopy(), text) == shown) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

 private:
  static constexpr const char* kName = "varnex";
  bool Command(const std::vector<std::string>& command) {
    std::vector<std::string> args = {"-S", kName, "-X"};
    args.insert(args.end(), command.begin(), command.end());
    const std::string script = "SCREENDIR='" + dir_ + "' exec screen \"$@\"";
    std::vector<std::string> shell = {"-c", script, "screen"};
    shell.insert(shell.end(), args.begin(), args.end());
    return platform::RunProgram("/bin/sh", shell, host_.Dir()).status == 0;
  }

  TmuxSession& host_;
  std::string dir_;
};

TEST(Terminal, TheMainPathWorksUnderGnuScreen) {
  auto s = SessionWithSample(80, 25);
  ASSERT_TRUE(s);
  ScreenSession screen(*s);
  ASSERT_TRUE(screen.Start());
  ASSERT_TRUE(screen.WaitFor(kFirstPrinter)) << screen.Hardcopy();
  ASSERT_TRUE(screen.Stuff("\r"));  // Fonts
  ASSERT_TRUE(screen.WaitFor("Printer Fonts")) << screen.Hardcopy();
  ASSERT_TRUE(screen.Stuff("\tESC x1 ESC E\r"));
  ASSERT_TRUE(screen.WaitFor("Printer Fonts", false)) << screen.Hardcopy();
  ASSERT_TRUE(screen.Stuff("\x1bx"));  // Alt-X
  EXPECT_EQ(s->WaitForExit(), 0);
  EXPECT_EQ(VarnexDb(s->Dir(), "check").status, 0);
  EXPECT_TRUE(Has(VarnexDb(s->Dir(), "show", {kFirstPrinter}).out,
                  "code \"ESC x1 ESC E\""));
}

}  // namespace
}  // namespace e2e
