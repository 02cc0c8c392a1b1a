// vxdialogs end to end in tmux: editing, selecting and pasting in an input line, the Tab order,
// Alt+letters and labels, the history list, the colour dialog redrawing the screen, the
// change-directory dialog changing the process's directory, and a message box's answer.
//
// Which control has the focus is read from the status line, where the demo shows each
// control's hint ("Hint: ...").
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/start_program.h"
#include "tests/e2e/tmux_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kReady = "Alt-X Exit";

std::unique_ptr<TmuxSession> StartDemo() { return StartProgram({VXDIALOGS_PATH}, kReady); }

// Opens the demo dialog from the File menu.
void OpenDialog(TmuxSession& s) {
  ASSERT_TRUE(s.SendKeys({"M-f"}));
  ASSERT_TRUE(s.WaitForText("Dialog..."));
  ASSERT_TRUE(s.SendKeys({"d"}));
  ASSERT_TRUE(s.WaitForText("Hint: type a name")) << s.Screen();
}

void Quit(TmuxSession& s) {
  ASSERT_TRUE(s.SendKeys({"M-x"}));
  std::optional<int> ended = s.WaitForExit();
  ASSERT_TRUE(ended) << s.Screen();
  EXPECT_EQ(*ended, 0);
  EXPECT_EQ(s.SttyAfter(), s.SttyBefore());
}

TEST(Vxdialogs, InputLineTypeSelectReplaceAndPaste) {
  auto s = StartDemo();
  ASSERT_TRUE(s);
  OpenDialog(*s);
  ASSERT_TRUE(s->SendText("hello world"));
  // Shift-Left five times selects "world"; typing replaces the selection.
  ASSERT_TRUE(s->SendKeys({"S-Left", "S-Left", "S-Left", "S-Left", "S-Left"}));
  ASSERT_TRUE(s->SendText("there"));
  ASSERT_TRUE(s->WaitForText("hello there")) << s->Screen();
  // Backspace, then a bracketed paste at the end.
  ASSERT_TRUE(s->SendKeys({"BSpace", "End"}));
  ASSERT_TRUE(s->SendBytes("\x1b[200~e, pasted\x1b[201~"));
  ASSERT_TRUE(s->WaitForText("hello there, pasted")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  EXPECT_TRUE(s->WaitForText("OK name=\"hello there, pasted\" style=0 align=0 fruit=Apple"))
      << s->Screen();
  Quit(*s);
}

TEST(Vxdialogs, TabFollowsTheInsertionOrderAndShiftTabGoesBack) {
  auto s = StartDemo();
  ASSERT_TRUE(s);
  OpenDialog(*s);
  const char* forwards[] = {"Hint: bold style", "Hint: align left", "Hint: pick a fruit",
                            "Hint: accept the dialog", "Hint: close without changes",
                            "Hint: type a name"};
  for (const char* hint : forwards) {
    SCOPED_TRACE(hint);
    ASSERT_TRUE(s->SendKeys({"Tab"}));
    EXPECT_TRUE(s->WaitForText(hint)) << s->Screen();
  }
  const char* backwards[] = {"Hint: close without changes", "Hint: accept the dialog",
                             "Hint: pick a fruit"};
  for (const char* hint : backwards) {
    SCOPED_TRACE(hint);
    ASSERT_TRUE(s->SendKeys({"BTab"}));
    EXPECT_TRUE(s->WaitForText(hint)) << s->Screen();
  }
  ASSERT_TRUE(s->SendKeys({"Escape"}));
  EXPECT_TRUE(s->WaitForText("Dialog: cancelled")) << s->Screen();
  Quit(*s);
}

TEST(Vxdialogs, AltLettersLabelsAndTheListChoose) {
  auto s = StartDemo();
  ASSERT_TRUE(s);
  OpenDialog(*s);
  // Alt+item letters press items anywhere in the dialog; Alt+label letters focus the control.
  ASSERT_TRUE(s->SendKeys({"M-i", "M-u"}));
  ASSERT_TRUE(s->SendKeys({"M-e"}));
  ASSERT_TRUE(s->SendKeys({"M-f"}));
  ASSERT_TRUE(s->WaitForText("Hint: pick a fruit")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"Down", "Down"}));
  // A click on the label "Name" brings the focus back to the line.
  auto [x, y] = s->Find("Name");
  ASSERT_GE(x, 0) << s->Screen();
  ASSERT_TRUE(s->Click(x, y));
  ASSERT_TRUE(s->WaitForText("Hint: type a name")) << s->Screen();
  ASSERT_TRUE(s->SendText("Ann"));
  ASSERT_TRUE(s->SendKeys({"M-k"}));
  EXPECT_TRUE(s->WaitForText("OK name=\"Ann\" style=6 align=1 fruit=Cherry")) << s->Screen();
  Quit(*s);
}

TEST(Vxdialogs, HistoryListOffersTheEarlierNames) {
  auto s = StartDemo();
  ASSERT_TRUE(s);
  for (const char* name : {"first", "second"}) {
    OpenDialog(*s);
    ASSERT_TRUE(s->SendText(name));
    ASSERT_TRUE(s->SendKeys({"Enter"}));
    ASSERT_TRUE(s->WaitForText(std::string("name=\"") + name)) << s->Screen();
  }
  OpenDialog(*s);
  // The line holds "second"; Down opens the list on the entry before it.
  ASSERT_TRUE(s->SendKeys({"Down"}));
  ASSERT_TRUE(s->WaitFor([](const std::string& screen) {
    return screen.find("first") != std::string::npos && screen.find("second") != std::string::npos;
  })) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  EXPECT_TRUE(s->WaitForText("name=\"first\"")) << s->Screen();
  Quit(*s);
}

TEST(Vxdialogs, ColorDialogRedrawsTheScreenInTheNewColour) {
  auto s = StartDemo();
  ASSERT_TRUE(s);
  // The desktop pattern: blue on light gray.
  EXPECT_NE(s->StyledRow(3).find("\x1b[34m"), std::string::npos) << s->StyledRow(3);
  ASSERT_TRUE(s->SendKeys({"M-o"}));
  ASSERT_TRUE(s->WaitForText("Colors..."));
  ASSERT_TRUE(s->SendKeys({"c"}));
  ASSERT_TRUE(s->WaitForText("Foreground")) << s->Screen();
  // Desktop > Color is chosen; one colour on in the foreground grid, then OK (Enter).
  ASSERT_TRUE(s->SendKeys({"Tab", "Tab", "Right", "Enter"}));
  ASSERT_TRUE(s->WaitForNoText("Foreground")) << s->Screen();
  EXPECT_TRUE(s->WaitFor([&](const std::string&) {
    return s->StyledRow(3).find("\x1b[32m") != std::string::npos;
  })) << s->StyledRow(3);
  EXPECT_EQ(s->StyledRow(3).find("\x1b[34m"), std::string::npos);

  // Cancel leaves the colours alone.
  ASSERT_TRUE(s->SendKeys({"M-o"}));
  ASSERT_TRUE(s->WaitForText("Colors..."));
  ASSERT_TRUE(s->SendKeys({"c"}));
  ASSERT_TRUE(s->WaitForText("Foreground"));
  ASSERT_TRUE(s->SendKeys({"Tab", "Tab", "Right", "Escape"}));
  ASSERT_TRUE(s->WaitForNoText("Foreground"));
  EXPECT_NE(s->StyledRow(3).find("\x1b[32m"), std::string::npos) << s->StyledRow(3);
  Quit(*s);
}

TEST(Vxdialogs, ChangeDirectoryChangesTheProcessDirectory) {
  auto s = StartDemo();
  ASSERT_TRUE(s);
  fs::create_directory(fs::path(s->Dir()) / "sub");
  std::string dir = fs::canonical(s->Dir()).string();
  ASSERT_TRUE(s->WaitForText("Directory: " + dir)) << s->Screen();

  auto openChdir = [&] {
    ASSERT_TRUE(s->SendKeys({"M-f"}));
    ASSERT_TRUE(s->WaitForText("Change dir..."));
    ASSERT_TRUE(s->SendKeys({"c"}));
    ASSERT_TRUE(s->WaitForText("Directory tree")) << s->Screen();
  };
  // A missing directory: an error box, and the dialog stays open.
  openChdir();
  ASSERT_TRUE(s->SendText("nowhere"));
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  ASSERT_TRUE(s->WaitForText("No such directory:")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  ASSERT_TRUE(s->WaitForNoText("No such directory:"));
  EXPECT_TRUE(s->WaitForText("Directory tree")) << s->Screen();

  // An existing one: OK makes it the current directory of the program.
  ASSERT_TRUE(s->SendKeys({"M-n"}));
  ASSERT_TRUE(s->SendText("sub"));
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  ASSERT_TRUE(s->WaitForNoText("Directory tree")) << s->Screen();
  EXPECT_TRUE(s->WaitForText("Directory: " + dir + "/sub")) << s->Screen();
  Quit(*s);
}

TEST(Vxdialogs, MessageBoxReturnsTheButtonChosen) {
  auto s = StartDemo();
  ASSERT_TRUE(s);
  struct Answer {
    std::vector<std::string> keys;
    const char* shown;
  };
  const Answer answers[] = {
      {{"Enter"}, "Message box: Yes"},
      {{"Tab", "Enter"}, "Message box: No"},
      {{"Escape"}, "Message box: Cancel"},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.shown);
    ASSERT_TRUE(s->SendKeys({"M-o"}));
    ASSERT_TRUE(s->WaitForText("Message box..."));
    ASSERT_TRUE(s->SendKeys({"m"}));
    ASSERT_TRUE(s->WaitForText("Do you like this demo?")) << s->Screen();
    ASSERT_TRUE(s->SendKeys(a.keys));
    EXPECT_TRUE(s->WaitForText(a.shown)) << s->Screen();
  }
  Quit(*s);
}

}  // namespace
}  // namespace e2e
