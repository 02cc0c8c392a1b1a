// varnex end to end: Save options and Retrieve options across a restart of the program (the
// screen lines are the setting that shows), and the screen saver started by moving the mouse into
// the top-right cell and stopped by a key, the screen coming back as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/options_menu.h"
#include "tests/e2e/start_program.h"
#include "tests/e2e/tmux_session.h"

namespace e2e {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// varnex in a directory without a printer database: the message about it answered, the desktop
// ready.
std::unique_ptr<TmuxSession> StartIn(std::unique_ptr<TmuxSession> s) {
  if (!s) return s;
  EXPECT_TRUE(s->Run({VARNEX_PATH})) << s->LastError();
  EXPECT_TRUE(s->WaitForText("Cannot find file (PRINTER.RES).", 20s)) << s->Screen();
  EXPECT_TRUE(s->SendKeys({"Enter"}));
  EXPECT_TRUE(s->WaitForNoText("Cannot find file")) << s->Screen();
  EXPECT_TRUE(s->WaitForText("F10 Menu")) << s->Screen();
  return s;
}

std::unique_ptr<TmuxSession> NewSession(int columns, int rows) {
  std::string error;
  std::unique_ptr<TmuxSession> s = TmuxSession::Create(columns, rows, &error);
  EXPECT_TRUE(s) << error;
  return s;
}

// The row the status line shows on, -1 when it is nowhere.
int StatusRow(TmuxSession& s) {
  std::vector<std::string> lines = s.Lines();
  for (size_t y = 0; y < lines.size(); ++y) {
    if (Contains(lines[y], "F10 Menu")) return static_cast<int>(y);
  }
  return -1;
}

TEST(DesktopFile, SaveThenRetrieveOptionsAcrossARestart) {
  // A pane of 50 rows starts in 43/50 lines; Lines switches to 25 and Save options keeps it.
  auto first = StartIn(NewSession(80, 50));
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->WaitFor([&](const std::string&) { return StatusRow(*first) == 49; }));
  Options(*first, "l");
  EXPECT_TRUE(first->WaitFor([&](const std::string&) { return StatusRow(*first) == 24; }))
      << first->Screen();
  EXPECT_TRUE(first->ReadFile("varnex.DSK").empty());
  Options(*first, "s");
  ASSERT_TRUE(first->SendKeys({"M-x"}));
  EXPECT_EQ(first->WaitForExit(), 0);
  const std::string saved = first->ReadFile("varnex.DSK");
  ASSERT_GE(saved.size(), 4u + 1024u + 128u + 5u + 2u) << "the first Save options created it";
  EXPECT_EQ(saved.substr(saved.size() - 3), std::string("\0\0\0", 3)) << "25 lines, no windows";

  // A new run in the same directory starts as saved, though the pane has 50 rows.
  auto second = NewSession(80, 50);
  ASSERT_TRUE(second);
  ASSERT_TRUE(
      std::filesystem::copy_file(first->Dir() + "/varnex.DSK", second->Dir() + "/varnex.DSK"));
  second = StartIn(std::move(second));
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->WaitFor([&](const std::string&) { return StatusRow(*second) == 24; }))
      << second->Screen();
  // Lines again, then Retrieve options brings the saved 25 lines back.
  Options(*second, "l");
  EXPECT_TRUE(second->WaitFor([&](const std::string&) { return StatusRow(*second) == 49; }))
      << second->Screen();
  Options(*second, "r");
  EXPECT_TRUE(second->WaitFor([&](const std::string&) { return StatusRow(*second) == 24; }))
      << second->Screen();
  EXPECT_EQ(second->ReadFile("varnex.DSK"), saved) << "reading never writes";
  ASSERT_TRUE(second->SendKeys({"M-x"}));
  EXPECT_EQ(second->WaitForExit(), 0);
}

TEST(DesktopFile, TheSelectPrinterWindowIsNotStoredAndRetrieveClosesIt) {
  auto s = NewSession(80, 25);
  ASSERT_TRUE(s);
  const std::filesystem::path sample =
      std::filesystem::path(__FILE__).parent_path() / "../../examples/PRINTER.RES";
  ASSERT_TRUE(std::filesystem::copy_file(sample, std::filesystem::path(s->Dir()) / "PRINTER.RES"));
  ASSERT_TRUE(s->Run({VARNEX_PATH}));
  ASSERT_TRUE(s->WaitForText("Select Printer", 20s)) << s->Screen();
  Options(*s, "s");
  // The menu closes before the file is written: wait for the whole file.
  const size_t settings = 4u + 1024u + 128u + 5u + 2u;
  std::string saved;
  EXPECT_TRUE(s->WaitFor([&](const std::string&) {
    saved = s->ReadFile("varnex.DSK");
    return saved.size() >= settings;
  }));
  ASSERT_EQ(saved.size(), settings) << "the settings and the end mark only";
  EXPECT_EQ(saved.substr(saved.size() - 2), std::string(2, '\0'));
  // Retrieve options closes the window (its database written), F3 opens it again.
  Options(*s, "r");
  EXPECT_TRUE(s->WaitForNoText("Select Printer")) << s->Screen();
  // File > Open is enabled again on the idle pass after the frame that shows the window gone.
  std::this_thread::sleep_for(200ms);
  ASSERT_TRUE(s->SendKeys({"F3"}));
  EXPECT_TRUE(s->WaitForText("Select Printer")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"M-x"}));
  EXPECT_EQ(s->WaitForExit(), 0);
}

TEST(ScreenSaver, TheTopRightCellStartsItAndAKeyStopsIt) {
  auto s = StartIn(NewSession(80, 25));
  ASSERT_TRUE(s);
  const std::vector<std::string> before = s->Lines();
  ASSERT_TRUE(Contains(before.front(), "File"));
  // A mouse move (no button) onto the top-right cell.
  ASSERT_TRUE(s->SendBytes("\x1b[<35;80;1M"));
  EXPECT_TRUE(s->WaitFor([&](const std::string& screen) {
    return !Contains(screen, "File") && !Contains(screen, "F10 Menu");
  })) << s->Screen();
  // The stars move: the screen changes from one moment to the next.
  const std::string stars = s->Screen();
  EXPECT_TRUE(s->WaitFor([&](const std::string& screen) { return screen != stars; }));
  // A key stops it; the screen is as it was.
  ASSERT_TRUE(s->SendKeys({"F9"}));
  EXPECT_TRUE(s->WaitFor([&](const std::string&) { return s->Lines() == before; }))
      << s->Screen();
  // Away and back: Alt-X stops it and ends the program.
  ASSERT_TRUE(s->SendBytes("\x1b[<35;40;10M"));
  ASSERT_TRUE(s->SendBytes("\x1b[<35;80;1M"));
  EXPECT_TRUE(s->WaitForNoText("F10 Menu")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"M-x"}));
  EXPECT_EQ(s->WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
