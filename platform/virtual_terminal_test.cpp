/*
 * Checks the in-memory terminal through its public interface: tests feed input or present a frame,
 * then compare polled events, screen cells and recorded output bytes. Input tests depend on the
 * order of Feed, AdvanceTicks and Poll calls, since mouse timing is settled when a report is fed
 * and auto-repeat when Poll finds the queue empty. Screen tests cover clipping, blanking and when
 * output is written again. Each test builds its own terminal, which also serves as the tick source
 * during its lifetime.
 */
#include "platform/virtual_terminal.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace platform {
namespace {

TEST(VirtualTerminal, InputArrivesInOrderThroughTheRealDecoders) {
  VirtualTerminal vt(40, 10);
  EXPECT_EQ(vt.Poll(100).kind, InputEvent::None);
  vt.FeedKey(0x3D00);
  vt.FeedText("é\n");
  // These are SGR mouse reports with 1-based coordinates: column 3, row 4 becomes x 2, y 3. The
  // final M is a press and the final m a release.
  vt.FeedBytes("\x1b[<0;3;4M\x1b[<0;3;4m");
  vt.FeedBytes("\x1b");  // a lone Esc at the end counts as timed out
  const struct {
    InputEvent::Kind kind;
    uint16_t keyCode;
    // The é arrives as its CP437 code 0x82 with a zero high byte, and the newline as Enter,
    // 0x1C0D.
    int x, y;
  } want[] = {
      {InputEvent::KeyDown, 0x3D00, 0, 0}, {InputEvent::KeyDown, 0x0082, 0, 0},
      {InputEvent::KeyDown, 0x1C0D, 0, 0}, {InputEvent::MouseDown, 0, 2, 3},
      {InputEvent::MouseUp, 0, 2, 3},      {InputEvent::KeyDown, 0x011B, 0, 0},
      {InputEvent::None, 0, 0, 0},
  };
  for (const auto& w : want) {
    const InputEvent event = vt.Poll(0);
    EXPECT_EQ(event.kind, w.kind);
    EXPECT_EQ(event.keyCode, w.keyCode);
    EXPECT_EQ(event.x, w.x);
    EXPECT_EQ(event.y, w.y);
  }
}

TEST(VirtualTerminal, TicksAreTheTerminalsOwnAndDriveMouseTiming) {
  VirtualTerminal vt;
  vt.SetTicks(1000);
  EXPECT_EQ(Ticks(), 1000u);
  vt.Click(5, 5);
  // The second press comes exactly DoubleDelay ticks after the first, the longest gap this test
  // shows to count as a double click.
  vt.AdvanceTicks(DoubleDelay);
  vt.Click(5, 5);
  // Four events are queued: press, release, press, release. The first and third polls see the
  // presses; the others just take the releases.
  EXPECT_FALSE(vt.Poll(0).doubleClick);
  vt.Poll(0);
  EXPECT_TRUE(vt.Poll(0).doubleClick);
  vt.Poll(0);

  vt.MousePress(1, 1);
  EXPECT_EQ(vt.Poll(0).kind, InputEvent::MouseDown);
  // One tick short of RepeatDelay gives nothing and the next tick gives the first MouseAuto. A
  // second poll at the same tick gives none, and after that one more tick is enough.
  vt.AdvanceTicks(RepeatDelay - 1);
  EXPECT_EQ(vt.Poll(0).kind, InputEvent::None);
  vt.AdvanceTicks(1);
  EXPECT_EQ(vt.Poll(0).kind, InputEvent::MouseAuto);
  EXPECT_EQ(vt.Poll(0).kind, InputEvent::None);
  vt.AdvanceTicks(1);
  EXPECT_EQ(vt.Poll(0).kind, InputEvent::MouseAuto);
}

TEST(VirtualTerminal, ScreenReadBack) {
  VirtualTerminal vt(6, 3);
  ScreenBuffer frame(8, 2);  // wider than the terminal, fewer rows
  const char text[] = "\xc9\xcd\x01 ab\x1a!";
  // Only row 1 is filled. Its last two cells, 0x1A and '!', lie beyond the six columns and must
  // not show up below.
  for (int x = 0; x < 8; ++x) frame.At(x, 1) = {static_cast<uint8_t>(text[x]), 0x1F};
  frame.cursor = {3, 1, true, CursorShape::Block};
  vt.Present(frame);
  EXPECT_EQ(vt.Row(1), "╔═☺ ab");
  EXPECT_EQ(vt.Cp437Row(1), std::string(text, 6));
  EXPECT_EQ(vt.Text(), "      \n╔═☺ ab\n      \n");
  EXPECT_EQ(vt.Attr(4, 1), 0x1F);
  // Row 2 lies below the two-row frame, so it has the blank attribute.
  EXPECT_EQ(vt.Attr(4, 2), 0x07);
  // The match starts at the third cell, so x is 2 although the two characters before it take six
  // bytes in UTF-8.
  EXPECT_EQ((vt.Find("☺ a")), (std::optional<std::pair<int, int>>{{2, 1}}));
  EXPECT_FALSE(vt.Find("zz").has_value());
  EXPECT_EQ(vt.Cursor(), (CursorState{3, 1, true, CursorShape::Block}));
  EXPECT_EQ(vt.PresentCount(), 1);
  EXPECT_NE(vt.PresentedBytes()[0].find("\xe2\x95\x94"), std::string::npos);  // ╔ in UTF-8
  vt.Present(frame);
  EXPECT_EQ(vt.PresentedBytes()[1], "");  // nothing changed, nothing written
  vt.Beep();
  EXPECT_EQ(vt.BellCount(), 1);
}

TEST(VirtualTerminal, ResizeAndSuspendLoseTheScreen) {
  VirtualTerminal vt(10, 4);
  ScreenBuffer frame(10, 4);
  frame.At(0, 0).ch = 'X';
  vt.Present(frame);
  vt.SetSize(20, 6);
  const InputEvent resize = vt.Poll(0);
  EXPECT_EQ(resize.kind, InputEvent::Resize);
  EXPECT_EQ(resize.x, 20);
  EXPECT_EQ(resize.y, 6);
  EXPECT_EQ(vt.Columns(), 20);
  EXPECT_EQ(vt.Rows(), 6);
  EXPECT_EQ(vt.Char(0, 0), ' ');

  frame.Resize(20, 6);
  frame.At(0, 0).ch = 'Y';
  vt.Present(frame);
  vt.Suspend();
  vt.Suspend();  // nested, as when the shell runner and its caller both suspend
  vt.Resume();
  EXPECT_TRUE(vt.Suspended());
  // The inner Resume must leave the screen alone; blanking waits for the outer one.
  EXPECT_EQ(vt.Char(0, 0), 'Y');
  vt.Resume();
  EXPECT_FALSE(vt.Suspended());
  EXPECT_EQ(vt.SuspendCount(), 1);
  EXPECT_EQ(vt.Char(0, 0), ' ');
  vt.Present(frame);  // everything is written again
  EXPECT_EQ(vt.Char(0, 0), 'Y');
  // The frame is the same as in the previous Present, so finding 'Y' in the output shows that
  // Resume made the encoder start over.
  EXPECT_NE(vt.PresentedBytes().back().find('Y'), std::string::npos);
}

TEST(VirtualTerminal, ActiveTerminal) {
  {
    // The inner scope ends the terminal's life while it is still the active one.
    VirtualTerminal vt;
    SetActiveTerminal(&vt);
    EXPECT_EQ(ActiveTerminal(), &vt);
  }
  EXPECT_EQ(ActiveTerminal(), nullptr);  // a destroyed terminal is no longer active
}

}  // namespace
}  // namespace platform
