// The harness itself, against plain shell programs: what goes in reaches the program, what it
// prints is read back, and exit status, signals, resizes and terminal settings are reported.
#include "tests/e2e/tmux_session.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace e2e {
namespace {

// A failed Create is recorded with its reason but does not stop the test, because a gtest ASSERT
// cannot be used in a function that returns a value. Callers check the pointer before using it.
std::unique_ptr<TmuxSession> NewSession(int columns, int rows) {
  std::string error;
  std::unique_ptr<TmuxSession> s = TmuxSession::Create(columns, rows, &error);
  EXPECT_TRUE(s) << error;
  return s;
}

TEST(TmuxSession, KeysTextAndBytesReachTheProgramAndItsStatusIsRecorded) {
  auto s = NewSession(60, 10);
  ASSERT_TRUE(s);
  // od shows every byte it receives, so raw bytes and named keys are seen exactly.
  ASSERT_TRUE(s->Run({"sh", "-c",
                      "stty raw -echo; echo go; head -c 18 | od -An -tx1 -w18 > got; stty sane; "
                      "echo ready; read line; echo \"line=$line\"; exit 3"}));
  // "go" is printed after stty raw -echo, so bytes sent from here on reach od unchanged.
  ASSERT_TRUE(s->WaitForText("go")) << s->Screen();
  ASSERT_TRUE(s->SendBytes("\x1b[<0;5;2M"));
  // The report above is 9 bytes and this one, ESC [ < 0 ; 1 ; 1 m, is 9 more: exactly the 18 that
  // head waits for before "ready" can appear.
  ASSERT_TRUE(s->MouseRelease(0, 0));
  // "ready" follows stty sane, so the shell's read gets a normal line that Enter ends.
  ASSERT_TRUE(s->WaitForText("ready")) << s->Screen();
  ASSERT_TRUE(s->SendText("abc def"));
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  std::optional<int> status = s->WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 3);
  EXPECT_TRUE(s->WaitForText("line=abc def")) << s->Screen();
  EXPECT_EQ(s->ReadFile("got"), " 1b 5b 3c 30 3b 35 3b 32 4d 1b 5b 3c 30 3b 31 3b 31 6d\n");
}

TEST(TmuxSession, SignalEndsTheProgramWithItsNumberInTheStatus) {
  auto s = NewSession(40, 5);
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->Run({"sleep", "60"}));
  ASSERT_GT(s->ProgramPid(), 0);
  ASSERT_TRUE(s->Signal(SIGTERM));
  std::optional<int> status = s->WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 128 + SIGTERM);
}

TEST(TmuxSession, ResizeReachesTheProgramAndSttyIsTakenBeforeAndAfter) {
  auto s = NewSession(50, 12);
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->Run({"sh", "-c", "stty size; read x; stty size; stty -echo; read y"}));
  // stty size prints rows before columns. The program then blocks in read, so the second size is
  // taken only after Enter, when the resize has been made.
  ASSERT_TRUE(s->WaitForText("12 50")) << s->Screen();
  ASSERT_TRUE(s->Resize(70, 20));
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  ASSERT_TRUE(s->WaitForText("20 70")) << s->Screen();
  ASSERT_TRUE(s->SendKeys({"Enter"}));
  ASSERT_TRUE(s->WaitForExit());
  EXPECT_FALSE(s->SttyBefore().empty());
  // The program left echo off, so the settings differ.
  EXPECT_NE(s->SttyBefore(), s->SttyAfter());
  EXPECT_FALSE(s->Modes().alternateScreen);
}

TEST(TmuxSession, CellsCarryCharactersAndStylesAndOutputIsPiped) {
  auto s = NewSession(30, 4);
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->PipeOutput("out"));
  ASSERT_TRUE(s->Run({"sh", "-c",
                      "printf 'a\\033[31mr\\033[1;44m\\342\\224\\200\\033[0mp\\n"
                      "\\033[7;38;5;200mv\\033[0m'; read x"}));
  ASSERT_TRUE(s->WaitForText("v")) << s->Screen();
  std::vector<std::vector<StyledCell>> cells = s->Cells();
  ASSERT_EQ(cells.size(), 4u);
  ASSERT_EQ(cells[0].size(), 30u);
  EXPECT_EQ(cells[0][0], (StyledCell{"a", -1, -1, 0}));
  EXPECT_EQ(cells[0][1], (StyledCell{"r", 1, -1, 0}));
  // Red from the previous cell still holds: 31 gives fg 1, 44 gives bg 4, and 1 sets the bold
  // flag. The three octal bytes are one character in one cell.
  EXPECT_EQ(cells[0][2], (StyledCell{"─", 1, 4, 1}));
  EXPECT_EQ(cells[0][3], (StyledCell{"p", -1, -1, 0}));
  // Reverse is kept as flag 32 and the colours are not swapped, so 200 stays in fg.
  EXPECT_EQ(cells[1][0], (StyledCell{"v", 200, -1, 32}));
  EXPECT_EQ(cells[1][1], (StyledCell{" ", -1, -1, 0}));
  EXPECT_NE(s->ReadFile("out").find("\x1b[7;38;5;200mv"), std::string::npos);
}

}  // namespace
}  // namespace e2e
