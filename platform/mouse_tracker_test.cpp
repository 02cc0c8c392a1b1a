/*
 * Drives a MouseTracker with hand-made reports and explicit tick numbers, so timing is exact and
 * no real clock is involved. The cases cover click pairing, repeats while a button is held, wrap
 * of the tick counter, button swapping, and the reports that yield no event. The delays and the
 * swap flag are globals shared by the whole program, so tests set them freely and the fixture puts
 * them back after each one. Order matters within a test, because every report changes the state
 * the next one is judged against.
 */
#include "platform/mouse_tracker.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

MouseReport Report(MouseReport::Action action, int x, int y, uint8_t button = 0) {
  return MouseReport::At(action, x, y, button);
}

class MouseTrackerTest : public testing::Test {
 protected:
  // Runs even after a failed expectation, so a changed delay or swap flag can't leak into the next
  // test.
  void TearDown() override {
    DoubleDelay = 8;
    RepeatDelay = 8;
    MouseReverse = false;
  }

  // Press and release at tick `now`; whether the press was a double click.
  bool ClickAt(uint32_t now, int x, int y, uint8_t button = mbLeftButton) {
    // Both reports carry the same tick, so the distance between two calls' ticks is exactly the
    // press-to-press interval that the double-click check measures.
    const InputEvent down = tracker.Report(Report(MouseReport::Press, x, y, button), now);
    EXPECT_EQ(down.kind, InputEvent::MouseDown);
    EXPECT_EQ(tracker.Report(Report(MouseReport::Release, x, y, button), now).kind,
              InputEvent::MouseUp);
    return down.doubleClick;
  }

  MouseTracker tracker;
};

TEST_F(MouseTrackerTest, DoubleClickNeedsSameButtonSameCellWithinTheDelay) {
  DoubleDelay = 8;
  // Each row describes the second click; the first is always a left click at tick 100 in cell (5,
  // 3). Ticks 108 and 109 sit on either side of the 8-tick limit.
  const struct {
    const char* what;
    uint32_t secondAt;
    int x;
    uint8_t button;
    bool doubleClick;
  } cases[] = {
      {"at once", 100, 5, mbLeftButton, true},
      {"at the limit", 108, 5, mbLeftButton, true},
      {"one tick late", 109, 5, mbLeftButton, false},
      {"next cell", 101, 6, mbLeftButton, false},
      {"other button", 101, 5, mbRightButton, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the click history so that a row can't pair with the one before it.
    tracker.Reset();
    EXPECT_FALSE(ClickAt(100, 5, 3));
    EXPECT_EQ(ClickAt(c.secondAt, c.x, 3, c.button), c.doubleClick);
  }
  // The interval is read at each press: a longer one lets a slow pair count.
  tracker.Reset();
  // The presses below are 20 ticks apart, which pairs at this setting but would not at 8.
  DoubleDelay = 20;
  EXPECT_FALSE(ClickAt(0, 1, 1));
  EXPECT_TRUE(ClickAt(20, 1, 1));
}

TEST_F(MouseTrackerTest, ThirdClickStartsANewPair) {
  EXPECT_FALSE(ClickAt(10, 2, 2));
  // Completing a pair clears the remembered press, so the click at 12 counts as a first one and
  // the click at 13 pairs with it.
  EXPECT_TRUE(ClickAt(11, 2, 2));
  EXPECT_FALSE(ClickAt(12, 2, 2));
  EXPECT_TRUE(ClickAt(13, 2, 2));
}

TEST_F(MouseTrackerTest, AutoRepeatsWhileHeld) {
  RepeatDelay = 8;
  tracker.Report(Report(MouseReport::Press, 4, 4, mbLeftButton), 50);
  // The press at 50 sets the first repeat for 50 + 8 = 58, so tick 57 is still too early.
  EXPECT_EQ(tracker.TicksToNextAuto(50), 8);
  EXPECT_EQ(tracker.Tick(57).kind, InputEvent::None);
  tracker.Report(Report(MouseReport::Move, 6, 7), 57);  // dragging: repeats follow the mouse
  InputEvent first = tracker.Tick(58);
  EXPECT_EQ(first.kind, InputEvent::MouseAuto);
  EXPECT_EQ(first.x, 6);
  EXPECT_EQ(first.y, 7);
  EXPECT_EQ(first.buttons, mbLeftButton);
  EXPECT_EQ(tracker.Tick(58).kind, InputEvent::None);  // one per tick after the first
  EXPECT_EQ(tracker.Tick(59).kind, InputEvent::MouseAuto);
  // The repeat at 59 made 60 the next due tick. At 64 a single event comes out and the next is due
  // at 65, so asking again at 64 gives nothing.
  EXPECT_EQ(tracker.Tick(64).kind, InputEvent::MouseAuto);  // late: one, not a burst
  EXPECT_EQ(tracker.Tick(64).kind, InputEvent::None);
  tracker.Report(Report(MouseReport::Release, 6, 7, mbLeftButton), 65);
  EXPECT_EQ(tracker.Tick(100).kind, InputEvent::None);
  EXPECT_EQ(tracker.TicksToNextAuto(100), -1);
}

TEST_F(MouseTrackerTest, AutoRepeatAcrossTheTickCounterWrap) {
  // The first repeat is due at 0xFFFFFFFC + 8, which wraps to 4. Seen from 0xFFFFFFFF that is 5
  // ticks ahead, though a plain unsigned comparison would call it long past.
  tracker.Report(Report(MouseReport::Press, 0, 0, mbLeftButton), 0xFFFFFFFCu);
  EXPECT_EQ(tracker.Tick(0xFFFFFFFFu).kind, InputEvent::None);
  EXPECT_EQ(tracker.Tick(4).kind, InputEvent::MouseAuto);
}

TEST_F(MouseTrackerTest, ReverseSwapsLeftAndRight) {
  const struct {
    bool reverse;
    uint8_t physical;
    uint8_t reported;
  } cases[] = {
      {false, mbLeftButton, mbLeftButton},     {false, mbRightButton, mbRightButton},
      {true, mbLeftButton, mbRightButton},     {true, mbRightButton, mbLeftButton},
      {true, mbMiddleButton, mbMiddleButton},
  };
  for (const auto& c : cases) {
    tracker.Reset();
    MouseReverse = c.reverse;
    const InputEvent down = tracker.Report(Report(MouseReport::Press, 1, 1, c.physical), 0);
    EXPECT_EQ(down.buttons, c.reported);
    // The move report names no button; the event's buttons come from what the tracker remembers as
    // held.
    EXPECT_EQ(tracker.Report(Report(MouseReport::Move, 2, 1), 0).buttons, c.reported);
    EXPECT_EQ(tracker.Tick(100).buttons, c.reported);
    // The release names the physical button even when swapping is on, and it clears the held state
    // because that is kept in physical terms too.
    EXPECT_EQ(tracker.Report(Report(MouseReport::Release, 2, 1, c.physical), 0).buttons, 0);
  }
}

TEST_F(MouseTrackerTest, MovesWheelAndReleases) {
  // A new tracker's position is (-1, -1), so the first move to a real cell counts as a change.
  EXPECT_EQ(tracker.Report(Report(MouseReport::Move, 3, 3), 0).kind, InputEvent::MouseMove);
  EXPECT_EQ(tracker.Report(Report(MouseReport::Move, 3, 3), 0).kind, InputEvent::None);
  // A release of a button that is not held changes nothing.
  EXPECT_EQ(tracker.Report(Report(MouseReport::Release, 3, 3, mbLeftButton), 0).kind,
            InputEvent::None);
  tracker.Report(Report(MouseReport::Press, 3, 3, mbLeftButton), 0);
  const InputEvent both = tracker.Report(Report(MouseReport::Press, 3, 3, mbRightButton), 0);
  EXPECT_EQ(both.buttons, mbLeftButton | mbRightButton);
  // A release naming no button (older reports) releases everything held.
  const InputEvent up = tracker.Report(Report(MouseReport::Release, 3, 3, 0), 0);
  EXPECT_EQ(up.kind, InputEvent::MouseUp);
  EXPECT_EQ(up.buttons, 0);
  MouseReport wheel = Report(MouseReport::Wheel, 8, 9);
  // At() has no wheel parameter, and a wheel report left at 0 would produce no event.
  wheel.wheel = 1;
  const InputEvent scrolled = tracker.Report(wheel, 0);
  EXPECT_EQ(scrolled.kind, InputEvent::MouseWheel);
  EXPECT_EQ(scrolled.wheel, 1);
  EXPECT_EQ(scrolled.x, 8);
  EXPECT_EQ(scrolled.y, 9);
}

}  // namespace
}  // namespace platform
