// MouseTracker: turns raw mouse reports (what the terminal says the physical mouse did) into the
// framework's mouse events, the same way for the real and the virtual terminal.
//
// - A press is MouseDown; it is a double click when the previous press was of the same button,
//   at the same cell, at most DoubleDelay ticks earlier, and did not itself complete one (a third
//   click starts a new pair).
// - While a button is held, MouseAuto repeats at the last position: the first RepeatDelay ticks
//   after the press, then one per tick.
// - MouseReverse swaps left and right in every event the tracker makes; reports always name the
//   physical button.
// - Moves to the same cell with the same buttons are dropped; buttons of an event are the ones
//   held after it (a MouseUp of the last button carries 0).
#pragma once

#include <cstdint>

#include "platform/input_event.h"

namespace platform {

struct MouseReport {
  enum Action : uint8_t { Press, Release, Move, Wheel };
  Action action = Move;
  uint8_t button = 0;  // Press, Release: mbLeftButton, mbRightButton or mbMiddleButton;
                       // a Release of 0 releases every button
  int8_t wheel = 0;    // Wheel: -1 up, +1 down
  int16_t x = 0;
  int16_t y = 0;
  uint8_t shiftState = 0;

  static MouseReport At(Action action, int x, int y, uint8_t button = 0) {
    MouseReport report;
    report.action = action;
    report.x = static_cast<int16_t>(x);
    report.y = static_cast<int16_t>(y);
    report.button = button;
    return report;
  }
};

class MouseTracker {
 public:
  // The event for a report at tick `now`; kind None when it changes nothing.
  InputEvent Report(const MouseReport& report, uint32_t now);
  // MouseAuto when a button is held and a repeat is due at `now`; else kind None.
  InputEvent Tick(uint32_t now);
  // Ticks from `now` until the next repeat is due (0: due now), or -1 when no button is held.
  int64_t TicksToNextAuto(uint32_t now) const;
  // Forgets held buttons and click history (the terminal lost the mouse: resize, suspend).
  void Reset();

 private:
  InputEvent MakeEvent(InputEvent::Kind kind, uint8_t shiftState) const;

  uint8_t held_ = 0;  // physical buttons
  int16_t x_ = -1;
  int16_t y_ = -1;
  uint32_t nextAuto_ = 0;
  bool haveLastPress_ = false;
  uint8_t lastPressButton_ = 0;
  int16_t lastPressX_ = 0;
  int16_t lastPressY_ = 0;
  uint32_t lastPressTick_ = 0;
};

}  // namespace platform
