// Mouse reports to mouse events; see mouse_tracker.h for the rules.
#include "platform/mouse_tracker.h"

namespace platform {
namespace {

// Both bits are cleared before either is set, so each side is derived from the untouched input.
// The middle button passes through, and left and right held together come out unchanged.
uint8_t Swapped(uint8_t buttons) {
  if (!MouseReverse) return buttons;
  uint8_t out = buttons & static_cast<uint8_t>(~(mbLeftButton | mbRightButton));
  if (buttons & mbLeftButton) out |= mbRightButton;
  if (buttons & mbRightButton) out |= mbLeftButton;
  return out;
}

// Signed distance from a to b on the wrapping tick counter.
int64_t Until(uint32_t a, uint32_t b) { return static_cast<int32_t>(b - a); }

}  // namespace

InputEvent MouseTracker::MakeEvent(InputEvent::Kind kind, uint8_t shiftState) const {
  InputEvent event;
  event.kind = kind;
  event.x = x_;
  event.y = y_;
  // held_ stays physical and is swapped only on the way out, so a release still matches its press
  // if MouseReverse changes in between.
  event.buttons = Swapped(held_);
  event.shiftState = shiftState;
  return event;
}

InputEvent MouseTracker::Report(const MouseReport& report, uint32_t now) {
  // Compared before x_ and y_ are overwritten; afterwards the answer would always be false.
  const bool moved = report.x != x_ || report.y != y_;
  x_ = report.x;
  y_ = report.y;
  const uint8_t button = report.button & (mbLeftButton | mbRightButton | mbMiddleButton);
  switch (report.action) {
    case MouseReport::Press: {
      if (button == 0) return {};
      held_ |= button;
      InputEvent event = MakeEvent(InputEvent::MouseDown, report.shiftState);
      // Reads the previous press, so it must run before the fields below are replaced. With
      // DoubleDelay 8, a press at 100 pairs with one at 108 but not 109; a tick earlier than the
      // last press never pairs.
      event.doubleClick = haveLastPress_ && lastPressButton_ == button && lastPressX_ == x_ &&
                          lastPressY_ == y_ && Until(lastPressTick_, now) >= 0 &&
                          Until(lastPressTick_, now) <= DoubleDelay;
      haveLastPress_ = !event.doubleClick;
      lastPressButton_ = button;
      lastPressX_ = x_;
      lastPressY_ = y_;
      lastPressTick_ = now;
      // A second button pressed while another is held also restarts the delay.
      nextAuto_ = now + RepeatDelay;
      return event;
    }
    case MouseReport::Release:
      // A release that names no button (the older report form) releases all of them.
      if (held_ == 0 || (button != 0 && (held_ & button) == 0)) return {};
      held_ &= static_cast<uint8_t>(button == 0 ? 0 : ~button);
      return MakeEvent(InputEvent::MouseUp, report.shiftState);
    case MouseReport::Move:
      if (!moved) return {};
      return MakeEvent(InputEvent::MouseMove, report.shiftState);
    case MouseReport::Wheel: {
      if (report.wheel == 0) return {};
      InputEvent event = MakeEvent(InputEvent::MouseWheel, report.shiftState);
      event.wheel = report.wheel < 0 ? -1 : 1;
      return event;
    }
  }
  return {};
}

InputEvent MouseTracker::Tick(uint32_t now) {
  if (held_ == 0 || Until(nextAuto_, now) < 0) return {};
  // Counted from now, not from the missed tick, so a late call yields one repeat rather than a
  // backlog.
  nextAuto_ = now + 1;
  return MakeEvent(InputEvent::MouseAuto, 0);
}

int64_t MouseTracker::TicksToNextAuto(uint32_t now) const {
  if (held_ == 0) return -1;
  const int64_t until = Until(now, nextAuto_);
  return until < 0 ? 0 : until;
}

void MouseTracker::Reset() { *this = MouseTracker(); }

}  // namespace platform
