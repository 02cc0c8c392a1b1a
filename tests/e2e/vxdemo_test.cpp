// vxdemo end to end in tmux: menus by keys and mouse, moving windows, tiling and cascading,
// following a resized pane, and leaving the terminal as it was on every way out.
#include <gtest/gtest.h>
#include <signal.h>

#include "tests/e2e/start_program.h"
#include "tests/e2e/tmux_session.h"

namespace e2e {
namespace {

constexpr const char* kReady = "Alt-X Exit";

std::unique_ptr<TmuxSession> StartDemo(const std::vector<std::string>& env = {}, int columns = 80,
                                       int rows = 25) {
  StartOptions options;
  options.env = env;
  options.columns = columns;
  options.rows = rows;
  return StartProgram({VXDEMO_PATH}, kReady, options);
}

// The column of text in row y, or -1.
int ColumnOf(TmuxSession& s, int y, std::string_view text) {
  std::string row = s.Row(y);
  size_t at = row.find(text);
  if (at == std::string::npos) return -1;
  // Columns count characters, not UTF-8 bytes.
  int column = 0;
  for (size_t i = 0; i < at; ++i) {
    if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++column;
  }
  return column;
}

// The number of characters of a UTF-8 row.
int Width(std::string_view row) {
  int n = 0;
  for (char c : row) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The row whose text holds text, or -1.
int RowOf(TmuxSession& s, std::string_view text) {
  std::vector<std::string> lines = s.Lines();
  for (size_t y = 0; y < lines.size(); ++y) {
    if (lines[y].find(text) != std::string::npos) return static_cast<int>(y);
  }
  return -1;
}

// The row of the top line of the window titled title (the title between frame lines), or -1.
int TitleRow(TmuxSession& s, std::string_view title) {
  const std::string name = " " + std::string(title) + " ";
  std::vector<std::string> lines = s.Lines();
  for (size_t y = 0; y < lines.size(); ++y) {
    for (const char* line : {"═", "─"}) {
      if (lines[y].find(name + line) != std::string::npos) return static_cast<int>(y);
    }
  }
  return -1;
}

// The program has ended with status and left the terminal as it found it.
void ExpectCleanEnd(TmuxSession& s, int status) {
  std::optional<int> ended = s.WaitForExit();
  ASSERT_TRUE(ended) << s.Screen();
  EXPECT_EQ(*ended, status);
  EXPECT_FALSE(s.SttyBefore().empty());
  EXPECT_EQ(s.SttyAfter(), s.SttyBefore());
  PaneModes modes = s.Modes();
  EXPECT_FALSE(modes.alternateScreen);
  EXPECT_FALSE(modes.MouseReporting());
  EXPECT_FALSE(modes.mouseSgr);
  EXPECT_TRUE(modes.cursorVisible);
}

TEST(Vxdemo, MenusOpenWithF10AndAltLettersAndWalkWithArrows) {
  auto s = StartDemo();
  ASSERT_TRUE(s);
  PaneModes running = s->Modes();
  EXPECT_TRUE(running.alternateScreen);
  EXPECT_TRUE(running.mouseAnyMotion && running.mouseSgr);

  ASSERT_TRUE(s->SendKeys({"F10"}));
  ASSERT_TRUE(s->WaitForText("│ Windows and leaving the demo")) << s->Screen();
  EXPECT_EQ(RowOf(*s, "New window"), -1) << "F10 alone opens no pull-down";
  ASSERT_TRUE(s->SendKeys({"Down"}));
  ASSERT_TRUE(s->WaitForText("│ Open one more window with a list")) << s->Screen();
  EXPECT_EQ(RowOf(*s, "New window"), 2);
  ASSERT_TRUE(s->SendKeys({"Down"}));
  ASSERT_TRUE(s->WaitForText("│ Leave the demo")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"Escape"}));
  ASSERT_TRUE(s->WaitForNoText("New window")) << s->Screen();
  EXPECT_TRUE(s->WaitForText("│ Windows and leaving the demo")) << "the bar stays open";
  ASSERT_TRUE(s->SendKeys({"Escape"}));
  ASSERT_TRUE(s->WaitForNoText("│ Windows")) << s->Screen();

  ASSERT_TRUE(s->SendKeys({"M-w"}));
  ASSERT_TRUE(s->WaitForText("Cascade")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"Down", "Down"}));
  ASSERT_TRUE(s->WaitForText("│ Stack the windows from the top left")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"Left"}));
  ASSERT_TRUE(s->WaitForText("New window")) << s->Screen();
  EXPECT_TRUE(s->WaitForNoText("Cascade"));
  ASSERT_TRUE(s->SendKeys({"Escape", "Escape"}));
  ASSERT_TRUE(s->WaitForText(kReady)) << s->Screen();

  ASSERT_TRUE(s->SendKeys({"M-x"}));
  ExpectCleanEnd(*s, 0);
}

TEST(Vxdemo, MouseChoosesMenuItemsThatTileAndCascadeTheWindows) {
  auto s = StartDemo();
  ASSERT_TRUE(s);
  // " Window " is columns 7-14 of the bar; its pull-down lists Size/Move, Tile, Cascade from
  // row 2.
  ASSERT_TRUE(s->Click(9, 0));
  ASSERT_TRUE(s->WaitForText("Cascade")) << s->Screen();
  ASSERT_TRUE(s->Click(10, 3));
  ASSERT_TRUE(s->WaitFor([](const std::string& screen) {
    std::string top = screen.substr(screen.find('\n') + 1);
    top = top.substr(0, top.find('\n'));
    return top.find("Alpha") != std::string::npos && top.find("Beta") != std::string::npos;
  })) << "tiled windows share the top row\n" << s->Screen();
  int alpha = ColumnOf(*s, 1, "Alpha");
  int beta = ColumnOf(*s, 1, "Beta");
  EXPECT_TRUE((alpha < 40) != (beta < 40)) << "one window on each half\n" << s->Screen();

  // Pressing on the name, dragging down to the item and releasing there chooses it.
  ASSERT_TRUE(s->MousePress(9, 0));
  ASSERT_TRUE(s->WaitForText("Cascade"));
  ASSERT_TRUE(s->MouseDrag(9, 2));
  ASSERT_TRUE(s->MouseDrag(9, 4));
  ASSERT_TRUE(s->MouseRelease(9, 4));
  ASSERT_TRUE(s->WaitForNoText("Cascade")) << "the menu closed\n" << s->Screen();
  ASSERT_TRUE(s->WaitFor([&](const std::string&) {
    int a = TitleRow(*s, "Alpha");
    int b = TitleRow(*s, "Beta");
    return a >= 1 && b >= 1 && std::abs(a - b) == 1;
  })) << "cascaded windows are one row apart\n" << s->Screen();

  ASSERT_TRUE(s->SendKeys({"M-x"}));
  ExpectCleanEnd(*s, 0);
}

TEST(Vxdemo, WindowsMoveByMouseDragAndByCtrlF5) {
  auto s = StartDemo();
  ASSERT_TRUE(s);
  // Beta, the active window, has its top line on row 7.
  int titleColumn = ColumnOf(*s, 7, "Beta");
  ASSERT_GT(titleColumn, 0) << s->Screen();
  ASSERT_TRUE(s->MousePress(titleColumn - 3, 7));
  ASSERT_TRUE(s->MouseDrag(titleColumn - 2, 8));
  ASSERT_TRUE(s->MouseDrag(titleColumn + 1, 10));
  ASSERT_TRUE(s->MouseRelease(titleColumn + 1, 10));
  ASSERT_TRUE(s->WaitFor([&](const std::string&) { return ColumnOf(*s, 10, "Beta") > 0; }))
      << s->Screen();
  EXPECT_EQ(ColumnOf(*s, 10, "Beta"), titleColumn + 4);
  EXPECT_EQ(ColumnOf(*s, 7, "Beta"), -1);

  ASSERT_TRUE(s->SendKeys({"C-F5"}));
  ASSERT_TRUE(s->WaitForText("Move")) << s->Screen();
  EXPECT_NE(RowOf(*s, "Resize"), -1);
  EXPECT_NE(RowOf(*s, "Cancel"), -1);
  ASSERT_TRUE(s->SendKeys({"Left", "Left", "Left", "Up"}));
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  ASSERT_TRUE(s->WaitForText(kReady)) << s->Screen();
  ASSERT_TRUE(s->WaitFor([&](const std::string&) {
    return ColumnOf(*s, 9, "Beta") == titleColumn + 1;
  })) << s->Screen();

  ASSERT_TRUE(s->SendKeys({"M-x"}));
  ExpectCleanEnd(*s, 0);
}

TEST(Vxdemo, FollowsAResizedPane) {
  auto s = StartDemo();
  ASSERT_TRUE(s);
  // Wider: tiling spreads the windows over the new width; below 43 rows the screen is every row.
  ASSERT_TRUE(s->Resize(100, 30));
  ASSERT_TRUE(s->SendKeys({"M-w", "t"}));
  ASSERT_TRUE(s->WaitFor([&](const std::string&) {
    return std::max(ColumnOf(*s, 1, "Alpha"), ColumnOf(*s, 1, "Beta")) > 60;
  })) << s->Screen();
  EXPECT_TRUE(s->WaitFor([&](const std::string&) { return RowOf(*s, kReady) == 29; }))
      << s->Screen();
  // Fewer rows than 25: the status line moves up to the last one.
  ASSERT_TRUE(s->Resize(70, 20));
  ASSERT_TRUE(s->WaitFor([&](const std::string&) { return RowOf(*s, kReady) == 19; }))
      << s->Screen();
  ASSERT_TRUE(s->SendKeys({"M-w"}));
  ASSERT_TRUE(s->WaitForText("Cascade")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"Escape", "Escape"}));
  ASSERT_TRUE(s->WaitForNoText("Cascade")) << s->Screen();
  // Down to 10x5 and up to 132x50: everything clipped, then drawn again over the whole screen,
  // which from 43 rows on starts in 43/50-line mode, as it would at start.
  ASSERT_TRUE(s->Resize(10, 5));
  ASSERT_TRUE(s->WaitFor([&](const std::string&) { return s->Row(0) == "  File"; })) << s->Screen();
  ASSERT_TRUE(s->Resize(132, 50));
  ASSERT_TRUE(s->WaitFor([&](const std::string&) {
    if (RowOf(*s, kReady) != 49) return false;
    for (int y = 1; y < 49; ++y) {
      if (!s->Row(y).ends_with("▒") || Width(s->Row(y)) != 132) {
        return false;
      }
    }
    return true;
  })) << "the desktop reaches the right edge on every row\n" << s->Screen();
  ASSERT_TRUE(s->SendKeys({"M-x"}));
  ExpectCleanEnd(*s, 0);
}

TEST(Vxdemo, SignalsEndTheProgramInOrderAndRestoreTheTerminal) {
  for (int signalNumber : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    auto s = StartDemo();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->SendKeys({"F10", "Down"}));
    ASSERT_TRUE(s->WaitForText("New window")) << s->Screen();
    ASSERT_TRUE(s->Signal(signalNumber));
    ExpectCleanEnd(*s, 128 + signalNumber);
  }
}

TEST(Vxdemo, ACrashRestoresTheTerminal) {
  // The sanitizers would report the fault themselves; the terminal's own handler is under test.
  auto s = StartDemo({"VXDEMO_CRASH=1", "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0"});
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->SendKeys({"M-f"}));
  ASSERT_TRUE(s->WaitForText("Crash")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"c"}));
  ExpectCleanEnd(*s, 128 + SIGSEGV);
}

}  // namespace
}  // namespace e2e
