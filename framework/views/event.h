// TEvent: one event of the framework's event loop, and the framework's command numbers.
//
// what says which part of the event is meaningful: keyDown for evKeyDown, mouse for the mouse
// events (where in global screen coordinates until a view makes it local with MakeLocal), message
// for evCommand and evBroadcast. A handled event is cleared (ClearEvent): what becomes evNothing
// and message.infoPtr points to the view that handled it.
#pragma once

#include <cstdint>

#include "framework/views/geometry.h"

enum : uint16_t {
  evNothing = 0x0000,
  evMouseDown = 0x0001,
  evMouseUp = 0x0002,
  evMouseMove = 0x0004,
  evMouseAuto = 0x0008,
  evMouseWheel = 0x0020,  // mouse.wheel: -1 up, +1 down; goes to the view under the pointer
  evKeyDown = 0x0010,
  evCommand = 0x0100,
  evBroadcast = 0x0200,

  evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel,
  evKeyboard = evKeyDown,
  evMessage = 0xFF00,
};

// Framework commands. Commands below 256 can be disabled (TCommandSet).
enum : uint16_t {
  cmValid = 0,
  cmQuit = 1,
  cmError = 2,
  cmMenu = 3,
  cmClose = 4,
  cmZoom = 5,
  cmResize = 6,
  cmNext = 7,
  cmPrev = 8,
  cmHelp = 9,
  cmOK = 10,
  cmCancel = 11,
  cmYes = 12,
  cmNo = 13,
  cmDefault = 14,
  cmTile = 25,
  cmCascade = 26,
  cmDosShell = 108,

  // Broadcasts.
  cmReceivedFocus = 50,
  cmReleasedFocus = 51,
  cmCommandSetChanged = 52,
  cmScrollBarChanged = 53,
  cmScrollBarClicked = 54,
  cmSelectWindowNum = 55,
  cmListItemSelected = 56,
};

struct TEvent {
  uint16_t what = evNothing;

  struct MouseEvent {
    uint8_t buttons = 0;  // mbLeftButton, mbRightButton, mbMiddleButton (platform/input_event.h)
    bool doubleClick = false;
    TPoint where;
    int8_t wheel = 0;
  } mouse;

  struct KeyDownEvent {
    union {
      uint16_t keyCode;
      struct {
        uint8_t charCode;  // low byte: the code-page-437 character
        uint8_t scanCode;  // high byte: the BIOS scan code
      };
    };
    uint8_t shiftState;  // kbRightShift, kbLeftShift, kbCtrlShift, kbAltShift
  } keyDown{{0}, 0};

  struct MessageEvent {
    uint16_t command = 0;
    union {
      void* infoPtr = nullptr;
      int32_t infoLong;
      uint16_t infoWord;
      int16_t infoInt;
      uint8_t infoByte;
      char infoChar;
    };
  } message;
};
