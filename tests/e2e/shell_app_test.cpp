// varnex's application frame end to end, in tmux: Alt-Space and the ≡ menu, the move/resize
// text while the About box is dragged, the DOS shell and the way back, Lines on a tall terminal,
// the heap view, the Window menu with Tile and Cascade greyed, Ctrl-C as an ordinary key,
// SIGTERM while a modal message box or a dialog over the Select Printer window is up, a dumb
// terminal refused, and the program's own path: the desktop file keeps the name the program
// started with after its file is replaced, and a named pipe beside it is passed over.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/options_menu.h"
#include "tests/e2e/start_program.h"
#include "tests/e2e/tmux_session.h"

namespace e2e {
namespace {

// Drives varnex inside a tmux pane and judges it from outside, by the text, colours and terminal
// modes of the pane, its exit status and the files it leaves. StartFrame brings the program to an
// idle desktop; the tests that need something in place first, or another terminal type, create the
// session themselves. Keys take effect some time after they are sent, so a test waits for the
// screen to change before its next step. Quit ends a normal run, and ExpectRestored then compares
// the terminal with its state before the start.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// varnex in a directory without a printer database: it first shows a message box about the
// missing file; answered unless `answer` is false.
std::unique_ptr<TmuxSession> StartFrame(int rows = 25, bool answer = true,
                                        std::vector<std::string> env = {}) {
  StartOptions options;
  options.rows = rows;
  options.env = std::move(env);
  options.timeout = 20s;  // the sanitizer build copies a large executable into memory first
  std::unique_ptr<TmuxSession> s =
      StartProgram({VARNEX_PATH}, "Cannot find file (PRINTER.RES).", options);
  // With answer false the message box is still up when the session is returned, which the signal
  // test needs.
  if (!s || !answer) return s;
  EXPECT_TRUE(s->SendKeys({"Enter"}));
  EXPECT_TRUE(s->WaitForNoText("Cannot find file")) << s->Screen();
  EXPECT_TRUE(s->WaitForText("F10 Menu")) << s->Screen();
  return s;
}

// Call this only once WaitForExit has returned a status: the settings after the run are saved just
// before the status, so by then both stty files are complete.
void ExpectRestored(TmuxSession& s) {
  EXPECT_EQ(s.SttyAfter(), s.SttyBefore());
  PaneModes modes = s.Modes();
  EXPECT_FALSE(modes.alternateScreen);
  EXPECT_FALSE(modes.MouseReporting());
  EXPECT_TRUE(modes.cursorVisible);
}

// The ASSERT returns from this helper alone, not from the test that calls it, so Quit belongs at
// the end of a test.
void Quit(TmuxSession& s) {
  ASSERT_TRUE(s.SendKeys({"M-x"}));
  EXPECT_EQ(s.WaitForExit(), 0);
  ExpectRestored(s);
}

TEST(ShellFrame, AltSpaceOpensTheSystemMenu) {
  auto s = StartFrame();
  ASSERT_TRUE(s);
  // Escape followed by a space is how a terminal sends Alt-Space.
  ASSERT_TRUE(s->SendBytes("\x1b "));
  ASSERT_TRUE(s->WaitForText("About...")) << s->Screen();
  EXPECT_TRUE(s->WaitForText("Clear Desktop"));
  EXPECT_TRUE(s->WaitForText("History/Fixes"));
  // The predicate ignores the screen passed to it and captures the row afresh. Row 24 is the last
  // of 25, the status line.
  EXPECT_TRUE(s->WaitFor([&](const std::string&) {
    return Contains(s->Row(24), "Show version and copyright information");
  })) << s->Row(24);
  ASSERT_TRUE(s->SendKeys({"Escape", "Escape"}));
  EXPECT_TRUE(s->WaitForNoText("About...")) << s->Screen();
  Quit(*s);
}

TEST(ShellFrame, DraggingTheAboutBoxShowsTheMoveAndResizeText) {
  auto s = StartFrame();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->SendBytes("\x1b "));
  ASSERT_TRUE(s->WaitForText("About...")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"a"}));
  ASSERT_TRUE(s->WaitForText("About the program")) << s->Screen();
  // The title's place before the move is the reference: found at column 30, it must later be at
  // column 29 in the same row.
  const auto [x, y] = s->Find("About the program");
  ASSERT_TRUE(s->SendKeys({"C-F5"}));
  EXPECT_TRUE(s->WaitFor([&](const std::string&) {
    return Contains(s->Row(24), "Move") && Contains(s->Row(24), "Resize");
  })) << s->Row(24);
  ASSERT_TRUE(s->SendKeys({"Left", "Enter"}));
  EXPECT_TRUE(s->WaitFor([&](const std::string&) {
    return s->Find("About the program").first == x - 1;
  })) << s->Screen();
  // The move has to be over before the next Enter, which is meant to close the box and not to end
  // the move.
  EXPECT_TRUE(s->WaitFor([&](const std::string&) { return !Contains(s->Row(24), "Resize"); }))
      << s->Row(24);
  EXPECT_EQ(s->Find("About the program").second, y);
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  EXPECT_TRUE(s->WaitForNoText("About the program")) << s->Screen();
  Quit(*s);
}

TEST(ShellFrame, TheDosShellSaysHowToReturnAndExitComesBackToAnIntactScreen) {
  // A fixed SHELL keeps the result independent of the shell of whoever runs the tests.
  auto s = StartFrame(25, true, {"SHELL=/bin/sh"});
  ASSERT_TRUE(s);
  const std::string before = s->Screen();
  ASSERT_TRUE(s->SendKeys({"M-f"}));
  ASSERT_TRUE(s->WaitForText("DOS shell")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"d"}));
  ASSERT_TRUE(s->WaitForText("Type exit to return to Varnex.")) << s->Screen();
  // The shell has to run on the normal screen, so the program must have left the alternate one by
  // now.
  EXPECT_FALSE(s->Modes().alternateScreen);
  // The pane also echoes the typed command, but with the unevaluated sum in it; only a shell that
  // ran the line can print 42.
  ASSERT_TRUE(s->SendText("echo in-the-shell-$((6*7))\r"));
  ASSERT_TRUE(s->WaitForText("in-the-shell-42")) << s->Screen();
  ASSERT_TRUE(s->SendText("exit\r"));
  ASSERT_TRUE(s->WaitForText("F10 Menu")) << s->Screen();
  // The status line may be back before the rest is redrawn, so the comparison is repeated until
  // the whole screen matches.
  EXPECT_TRUE(s->WaitFor([&](const std::string& screen) { return screen == before; }))
      << "before:\n" << before << "\nafter:\n" << s->Screen();
  EXPECT_TRUE(s->Modes().alternateScreen);
  Quit(*s);
}

TEST(ShellFrame, LinesOnATallTerminalSwitchesBetweenItsWholeHeightAnd25Lines) {
  auto s = StartFrame(50);
  ASSERT_TRUE(s);
  EXPECT_TRUE(Contains(s->Row(49), "F10 Menu")) << "starts in 43/50 lines\n" << s->Screen();
  ASSERT_TRUE(s->SendKeys({"M-o"}));
  ASSERT_TRUE(s->WaitForText("43/50")) << s->Screen();
  // The menu item shows the present setting, while the hint describes what choosing it would do,
  // hence 25 lines here and 43 below.
  EXPECT_TRUE(s->WaitFor([&](const std::string&) {
    return Contains(s->Row(49), "Use a display of 25 lines by 80 columns");
  })) << s->Row(49);
  ASSERT_TRUE(s->SendKeys({"l"}));
  ASSERT_TRUE(s->WaitFor([&](const std::string&) { return Contains(s->Row(24), "F10 Menu"); }))
      << s->Screen();
  // The capture drops trailing blanks, so an empty string means that nothing is left on the old
  // bottom line.
  EXPECT_EQ(s->Row(49), "");
  ASSERT_TRUE(s->SendKeys({"M-o"}));
  ASSERT_TRUE(s->WaitForText("   25")) << s->Screen();
  EXPECT_TRUE(s->WaitFor([&](const std::string&) {
    return Contains(s->Row(24), "Display 43 lines by 80 columns");
  })) << s->Row(24);
  ASSERT_TRUE(s->SendKeys({"l"}));
  ASSERT_TRUE(s->WaitFor([&](const std::string&) { return Contains(s->Row(49), "F10 Menu"); }))
      << s->Screen();
  Quit(*s);
}

TEST(ShellFrame, HeapViewShowsTheFreeHeapAtTheRightEndOfTheStatusLine) {
  auto s = StartFrame();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->SendKeys({"M-o"}));
  ASSERT_TRUE(s->WaitForText("Heap view")) << s->Screen();
  EXPECT_TRUE(Contains(s->Row(s->Find("Heap view").second), "Off"));
  ASSERT_TRUE(s->SendKeys({"h"}));
  // Returns the number in the last nine characters of the status line, or an empty string if they
  // hold anything but leading blanks and digits. Three blanks and 524288 give "524288"; the end of
  // a hint text gives "".
  auto figure = [&] {
    const std::string row = s->Row(24);
    // Trailing blanks are not captured, so a short row has nothing at its right end. The test also
    // keeps size() - 9 from wrapping below zero.
    if (row.size() < 79) return std::string();
    const std::string cells = row.substr(row.size() - 9);
    const size_t digits = cells.find_first_not_of(' ');
    if (digits == std::string::npos) return std::string();
    for (size_t i = digits; i < cells.size(); ++i) {
      // The cast is needed because isdigit is undefined for negative values, which bytes of UTF-8
      // characters can be where char is signed.
      if (!std::isdigit(static_cast<unsigned char>(cells[i]))) return std::string();
    }
    return cells.substr(digits);
  };
  EXPECT_TRUE(s->WaitFor([&](const std::string&) { return !figure().empty(); })) << s->Row(24);
  ASSERT_TRUE(s->SendKeys({"M-o"}));
  ASSERT_TRUE(s->WaitForText("Heap view")) << s->Screen();
  EXPECT_TRUE(Contains(s->Row(s->Find("Heap view").second), " On")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"h"}));
  EXPECT_TRUE(s->WaitFor([&](const std::string&) { return figure().empty(); })) << s->Row(24);
  Quit(*s);
}

TEST(ShellFrame, TheWindowMenuGreysTileAndCascadeWithNoTileableWindow) {
  auto s = StartFrame();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->SendKeys({"M-w"}));
  ASSERT_TRUE(s->WaitForText("List...")) << s->Screen();
  const auto cells = s->Cells();
  auto style = [&](const char* text) {
    const auto [x, y] = s->Find(text);
    return cells[static_cast<size_t>(y)][static_cast<size_t>(x + 1)];
  };
  const StyledCell list = style("List...");
  const StyledCell tile = style("Tile");
  const StyledCell cascade = style("Cascade");
  EXPECT_NE(tile.fg, list.fg) << "Tile is greyed";
  EXPECT_EQ(cascade.fg, tile.fg) << "Cascade is greyed";
  // A greyed item cannot be chosen: neither its letter nor Enter on it closes the menu, so the
  // Down after them still moves the highlight from Tile on to Cascade, whose hint then shows.
  const std::string tileHint = "Arrange windows on desktop by tiling";
  ASSERT_TRUE(s->SendKeys({"t", "Down"}));
  ASSERT_TRUE(s->WaitFor([&](const std::string&) { return Contains(s->Row(24), tileHint); }))
      << s->Row(24);
  ASSERT_TRUE(s->SendKeys({"Enter", "Down"}));
  EXPECT_TRUE(s->WaitFor([&](const std::string&) {
    return Contains(s->Row(24), "Arrange windows on desktop by cascading");
  })) << s->Screen();
  EXPECT_TRUE(Contains(s->Screen(), "List...")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"Escape", "Escape"}));
  Quit(*s);
}

TEST(ShellFrame, CtrlCIsAKeyAndDoesNotEndTheProgram) {
  auto s = StartFrame();
  ASSERT_TRUE(s);
  // In a terminal's ordinary mode these two keys would raise SIGINT and SIGQUIT.
  ASSERT_TRUE(s->SendKeys({"C-c", "C-\\"}));
  // Here the timeout is the good outcome: no status within a second means the program is still
  // alive.
  EXPECT_FALSE(s->WaitForExit(1s).has_value()) << "still running";
  EXPECT_TRUE(s->WaitForText("F10 Menu")) << s->Screen();
  Quit(*s);
}

TEST(ShellFrame, SigtermWhileAMessageBoxIsUpEndsInOrderByTheSignal) {
  for (int signalNumber : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    auto s = StartFrame(25, false);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->Signal(signalNumber));
    // The shell reports a child killed by signal n as 128 + n, so SIGTERM (15) gives 143 and
    // SIGHUP (1) gives 129. An ordinary exit with 0 or 1 would fail here.
    EXPECT_EQ(s->WaitForExit(), 128 + signalNumber);
    ExpectRestored(*s);
  }
}

TEST(ShellFrame, SigtermWhileADialogRunsOverTheSelectPrinterWindowKeepsTheDatabase) {
  std::string error;
  // The session is made without StartProgram because the database must be put into its directory
  // before the program starts there.
  auto s = TmuxSession::Create(80, 25, &error);
  ASSERT_TRUE(s) << error;
  const std::string db = s->Dir() + "/PRINTER.RES";
  auto varnexDb = [&db](const char* command) {
    const std::string line = std::string(VARNEX_DB_PATH) + " " + command + " '" + db + "'";
    return std::system((line + " > /dev/null").c_str());
  };
  ASSERT_EQ(varnexDb("new"), 0);
  ASSERT_TRUE(s->Run({VARNEX_PATH}));
  ASSERT_TRUE(s->WaitForText("Select Printer", 20s)) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"M-o"}));
  ASSERT_TRUE(s->WaitForText("Mouse...")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"m"}));
  ASSERT_TRUE(s->WaitForText("Mouse options")) << s->Screen();
  ASSERT_TRUE(s->Signal(SIGTERM));
  EXPECT_EQ(s->WaitForExit(), 128 + SIGTERM);
  ExpectRestored(*s);
  // Checked only after the exit, when the program can no longer be writing to the file.
  EXPECT_EQ(varnexDb("check"), 0) << "the database was closed in order";
}

TEST(ShellFrame, ADumbTerminalIsRefused) {
  const struct {
    const char* setting;  // the shell command that sets TERM
    const char* error;
  } cases[] = {
      {"TERM=dumb", "varnex: TERM names no terminal that can show a full-screen program\n"},
      {"TERM=", "varnex: TERM names no terminal that can show a full-screen program\n"},
      {"unset TERM", "varnex: TERM is not set\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    std::string error;
    auto s = TmuxSession::Create(80, 25, &error);
    ASSERT_TRUE(s) << error;
    // Standard error goes to a file, so the pane shows all that standard output got: nothing.
    ASSERT_TRUE(s->Run({"sh", "-c", std::string(c.setting) + "; exec \"$0\" 2> stderr.txt",
                        VARNEX_PATH}));
    EXPECT_EQ(s->WaitForExit(20s), 1);
    EXPECT_EQ(s->ReadFile("stderr.txt"), c.error);
    EXPECT_EQ(s->Screen().find_first_not_of(" \n"), std::string::npos) << s->Screen();
    EXPECT_FALSE(s->Modes().alternateScreen);
    EXPECT_EQ(s->SttyAfter(), s->SttyBefore());
  }
}

// A copy of varnex named vx in the scratch directory, so a test may replace it or put files
// beside it.
std::string CopyProgram(TmuxSession& s) {
  const std::string copy = s.Dir() + "/vx";
  EXPECT_TRUE(std::filesystem::copy_file(VARNEX_PATH, copy));
  return copy;
}

// The names of the desktop files in the scratch directory.
std::vector<std::string> DesktopFiles(const TmuxSession& s) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(s.Dir())) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".DSK")) names.push_back(name);
  }
  return names;
}

// An upgrade while the program runs renames a new program file over the old one; the running
// program's file is then gone, and its desktop file still goes by the name it started with.
TEST(ShellFrame, TheDesktopFileKeepsItsNameWhenTheProgramFileIsReplaced) {
  std::string error;
  auto s = TmuxSession::Create(80, 25, &error);
  ASSERT_TRUE(s) << error;
  const std::string program = CopyProgram(*s);
  const std::filesystem::path sample =
      std::filesystem::path(__FILE__).parent_path() / "../../examples/PRINTER.RES";
  ASSERT_TRUE(std::filesystem::copy_file(sample, s->Dir() + "/PRINTER.RES"));
  ASSERT_TRUE(s->Run({program}));
  ASSERT_TRUE(s->WaitForText("Select Printer", 20s)) << s->Screen();
  Options(*s, "s");
  EXPECT_TRUE(s->WaitFor([&](const std::string&) { return !DesktopFiles(*s).empty(); }));
  EXPECT_EQ(DesktopFiles(*s), std::vector<std::string>{"vx.DSK"});

  ASSERT_TRUE(std::filesystem::copy_file(VARNEX_PATH, program + ".new"));
  std::filesystem::rename(program + ".new", program);
  // Retrieve options reads vx.DSK, which closes the Select Printer window.
  Options(*s, "r");
  EXPECT_TRUE(s->WaitForNoText("Select Printer")) << s->Screen();
  // Save options writes vx.DSK again, and no other file.
  ASSERT_TRUE(std::filesystem::remove(s->Dir() + "/vx.DSK"));
  Options(*s, "s");
  EXPECT_TRUE(s->WaitFor([&](const std::string&) { return !DesktopFiles(*s).empty(); }));
  EXPECT_EQ(DesktopFiles(*s), std::vector<std::string>{"vx.DSK"});
  Quit(*s);
}

// Opening a named pipe for reading waits for a writer: the program must not try. It starts on
// the resource set appended to it.
TEST(ShellFrame, ANamedPipeBesideTheProgramIsPassedOver) {
  std::string error;
  auto s = TmuxSession::Create(80, 25, &error);
  ASSERT_TRUE(s) << error;
  const std::string program = CopyProgram(*s);
  ASSERT_EQ(::mkfifo((s->Dir() + "/vx.RES").c_str(), 0644), 0);
  ASSERT_TRUE(s->Run({program}));
  ASSERT_TRUE(s->WaitForText("Cannot find file (PRINTER.RES).", 20s)) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  EXPECT_TRUE(s->WaitForText("F10 Menu")) << s->Screen();
  Quit(*s);
}

}  // namespace
}  // namespace e2e
