// The shell's dialogs end to end: varnex in tmux, each dialog opened from its menu: the About
// box and the release history from the system menu, Options > Mouse and Colors, Window > List
// with the Select Printer window open, File > Change dir.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "tests/e2e/start_program.h"
#include "tests/e2e/tmux_session.h"

namespace e2e {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

StartOptions Options() {
  StartOptions options;
  options.timeout = 20s;  // the sanitizer build copies a large executable into memory first
  return options;
}

// varnex in a directory without a printer database, its message answered: an empty desktop.
std::unique_ptr<TmuxSession> StartOnEmptyDesktop() {
  std::unique_ptr<TmuxSession> s =
      StartProgram({VARNEX_PATH}, "Cannot find file (PRINTER.RES).", Options());
  if (!s) return s;
  EXPECT_TRUE(s->SendKeys({"Enter"}));
  EXPECT_TRUE(s->WaitForNoText("Cannot find file")) << s->Screen();
  EXPECT_TRUE(s->WaitForText("F10 Menu")) << s->Screen();
  return s;
}

// Sends keys, then waits until the screen shows (or, with shown false, no longer shows) text.
void KeysThen(TmuxSession& s, const std::vector<std::string>& keys, const std::string& text,
              bool shown = true) {
  ASSERT_TRUE(s.SendKeys(keys));
  if (shown) {
    EXPECT_TRUE(s.WaitForText(text)) << text << "\n" << s.Screen();
  } else {
    EXPECT_TRUE(s.WaitForNoText(text)) << text << "\n" << s.Screen();
  }
}

void Quit(TmuxSession& s) {
  ASSERT_TRUE(s.SendKeys({"M-x"}));
  EXPECT_EQ(s.WaitForExit(), 0);
}

TEST(ShellDialogMenus, AboutBoxFromTheSystemMenuSwapsItsNoticeWithAltI) {
  auto s = StartOnEmptyDesktop();
  ASSERT_TRUE(s);
  KeysThen(*s, {"F10", "Down", "a"}, "About the program");
  EXPECT_TRUE(s->WaitFor([&](const std::string&) {
    return Contains(s->Row(24), "Welcome to the Varnex. Press Enter to close dialog");
  })) << s->Row(24);
  EXPECT_TRUE(Contains(s->Screen(), "Copyright (c)"));
  KeysThen(*s, {"M-i"}, "Thanks to everyone");
  EXPECT_FALSE(Contains(s->Screen(), "Copyright (c)")) << s->Screen();
  KeysThen(*s, {"M-i"}, "Copyright (c)");
  EXPECT_FALSE(Contains(s->Screen(), "Thanks to everyone")) << s->Screen();
  KeysThen(*s, {"Enter"}, "About the program", false);
  Quit(*s);
}

TEST(ShellDialogMenus, ReleaseHistoryFromTheSystemMenuStaysOpenOnEnter) {
  auto s = StartOnEmptyDesktop();
  ASSERT_TRUE(s);
  const std::string title = "History-List of enhancements and bug-fixes";
  KeysThen(*s, {"F10", "Down", "h"}, title);
  const std::string screen = s->Screen();
  for (const char* row : {"10.08.92", "Initial version", "12.08.92", "19.08.92", "12.01.93", "1.10"}) {
    EXPECT_TRUE(Contains(screen, row)) << row << "\n" << screen;
  }
  // The Down after Enter moves the list's focus from the first row to the second, which only a
  // dialog still open can show.
  const auto [x, y] = s->Find("12.08.92");
  ASSERT_GE(y, 0) << screen;
  ASSERT_EQ(s->Find("10.08.92"), std::make_pair(x, y - 1)) << screen;
  const StyledCell first = s->Cells()[y - 1][x];
  const StyledCell second = s->Cells()[y][x];
  ASSERT_NE(first, second) << "the focused first row stands out";
  ASSERT_TRUE(s->SendKeys({"Enter", "Down"}));
  EXPECT_TRUE(s->WaitFor([&](const std::string&) {
    const auto cells = s->Cells();
    return cells[y][x] == first && cells[y - 1][x] == second;
  })) << s->Screen();
  EXPECT_TRUE(Contains(s->Screen(), title));
  EXPECT_TRUE(Contains(s->Row(24), "Use cursor keys to scroll to the history")) << s->Row(24);
  KeysThen(*s, {"Escape"}, title, false);
  Quit(*s);
}

// A mouse move without buttons (SGR report), so the program shows its mouse cursor again after
// typing and takes the clicks that follow.
bool MouseMove(TmuxSession& s, int x, int y) {
  return s.SendBytes("\x1b[<35;" + std::to_string(x + 1) + ";" + std::to_string(y + 1) + "M");
}

TEST(ShellDialogMenus, MouseOptionsSetTheIntervalThatTheTesterUses) {
  auto s = StartOnEmptyDesktop();
  ASSERT_TRUE(s);
  KeysThen(*s, {"M-o", "m"}, "Mouse options");
  const std::string screen = s->Screen();
  for (const char* text : {"Mouse double click", "Reverse mouse buttons"}) {
    EXPECT_TRUE(Contains(screen, text)) << text << "\n" << screen;
  }
  const auto [testerX, testerY] = s->Find("Fast       Medium      Slow");
  ASSERT_GE(testerY, 0) << screen;
  const StyledCell plain = s->Cells()[testerY][testerX];
  // The right arrow of the speed bar below the tester, up to the slowest setting.
  const int arrowX = testerX + 26;
  const int barY = testerY + 1;
  ASSERT_TRUE(MouseMove(*s, arrowX, barY));
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(s->Click(arrowX, barY));
  // Two clicks half a second apart make a double click at the slowest setting.
  ASSERT_TRUE(s->Click(testerX + 1, testerY));
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(s->Click(testerX + 1, testerY));
  EXPECT_TRUE(s->WaitFor([&](const std::string&) {
    return !(s->Cells()[testerY][testerX] == plain);
  })) << "the tester keeps its colour";
  KeysThen(*s, {"Escape"}, "Mouse options", false);
  Quit(*s);
}

TEST(ShellDialogMenus, ColorsRedrawTheDesktopAfterOkOnly) {
  auto s = StartOnEmptyDesktop();
  ASSERT_TRUE(s);
  const StyledCell before = s->Cells()[12][40];
  // Desktop > Color: one step right in the foreground selector; Esc, then again with Enter.
  KeysThen(*s, {"M-o", "c"}, "Colors");
  KeysThen(*s, {"Tab", "Tab", "Right", "Escape"}, "Colors", false);
  EXPECT_EQ(s->Cells()[12][40], before);
  KeysThen(*s, {"M-o", "c"}, "Colors");
  KeysThen(*s, {"Tab", "Tab", "Right", "Enter"}, "Colors", false);
  EXPECT_TRUE(s->WaitFor([&](const std::string&) { return !(s->Cells()[12][40] == before); }))
      << "the desktop keeps its old colour";
  Quit(*s);
}

TEST(ShellDialogMenus, WindowListShowsTheSelectPrinterWindow) {
  std::string error;
  auto s = TmuxSession::Create(80, 25, &error);
  ASSERT_TRUE(s) << error;
  const std::filesystem::path sample =
      std::filesystem::path(__FILE__).parent_path() / "../../examples/PRINTER.RES";
  std::filesystem::copy_file(sample, std::filesystem::path(s->Dir()) / "PRINTER.RES");
  ASSERT_TRUE(s->Run({VARNEX_PATH}));
  ASSERT_TRUE(s->WaitForText("Select Printer", 20s)) << s->Screen();
  KeysThen(*s, {"M-0"}, "Window List");
  EXPECT_TRUE(s->WaitFor([&](const std::string&) {
    return Contains(s->Row(24), "Use cursor keys to examine windows in window list");
  })) << s->Row(24);
  // The list's first line holds the one listed window's title.
  const auto [x, y] = s->Find("Window List");
  ASSERT_GE(y, 0);
  EXPECT_TRUE(Contains(s->Row(y + 3), "Select Printer")) << s->Screen();
  KeysThen(*s, {"Enter"}, "Window List", false);
  EXPECT_TRUE(Contains(s->Screen(), "Select Printer"));
  Quit(*s);
}

TEST(ShellDialogMenus, ChangeDirShowsTheTreeAndItsHints) {
  auto s = StartOnEmptyDesktop();
  ASSERT_TRUE(s);
  KeysThen(*s, {"M-f", "c"}, "Change Directory");
  EXPECT_TRUE(s->WaitFor([&](const std::string&) {
    return Contains(s->Row(24), "Enter drive and/or directory path");
  })) << s->Row(24);
  ASSERT_TRUE(s->SendKeys({"Tab"}));
  EXPECT_TRUE(s->WaitFor([&](const std::string&) {
    return Contains(s->Row(24), "Use cursor keys to navigate through directory tree");
  })) << s->Row(24);
  KeysThen(*s, {"Escape"}, "Change Directory", false);
  Quit(*s);
}

}  // namespace
}  // namespace e2e
