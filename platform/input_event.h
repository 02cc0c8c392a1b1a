// InputEvent: what the terminal layer delivers to the framework's event loop.
//
// Keys carry the 16-bit DOS key code (scan code in the high byte, code-page-437 character in the
// low byte: F1 3B00h, Alt-X 2D00h, Enter 1C0Dh, Ctrl-A 1E01h ...) and the shift state. Mouse
// events carry the cell under the pointer, the buttons held (after button swapping) and, for a
// press, whether it completes a double click within DoubleDelay ticks. MouseAuto repeats while a
// button is held. Resize, Shutdown (SIGTERM, SIGHUP, SIGINT, SIGQUIT) and Redraw (the screen was
// lost: resumed after Ctrl-Z or after a shell) are the terminal's own notices.
#pragma once

#include <cstdint>

namespace platform {

// Shift-state bits, as the BIOS keeps them.
enum : uint8_t {
  kbRightShift = 0x01,
  kbLeftShift = 0x02,
  kbCtrlShift = 0x04,
  kbAltShift = 0x08,
};

// Mouse buttons.
enum : uint8_t {
  mbLeftButton = 0x01,
  mbRightButton = 0x02,
  mbMiddleButton = 0x04,
};

struct InputEvent {
  enum Kind : uint8_t {
    None,
    KeyDown,
    MouseDown,
    MouseUp,
    MouseMove,
    MouseAuto,
    MouseWheel,
    Resize,
    Shutdown,
    Redraw,
  };
  Kind kind = None;
  uint16_t keyCode = 0;
  uint8_t shiftState = 0;
  int16_t x = 0;
  int16_t y = 0;
  uint8_t buttons = 0;
  bool doubleClick = false;
  int8_t wheel = 0;  // MouseWheel: -1 up, +1 down
};

// Mouse settings shared by every terminal: the double-click interval and the auto-repeat delay in
// ticks (1/18.2 s), and whether the left and right buttons are swapped.
extern uint16_t DoubleDelay;  // 8 ticks by default
extern uint16_t RepeatDelay;  // 8 ticks by default
extern bool MouseReverse;     // false by default

}  // namespace platform
