// TTestRoot: a root group for tests of the view classes, drawing on a screen buffer of its own
// and taking its events from a queue. When the queue is empty GetEvent delivers cmQuit, so that a
// loop waiting for input ends instead of hanging.
#pragma once

#include <deque>
#include <string>

#include "framework/views/group.h"
#include "framework/views/keys.h"
#include "platform/screen_buffer.h"

class TTestRoot : public TGroup {
 public:
  TTestRoot(int width, int height) : TGroup(TRect(0, 0, width, height)), screen(width, height) {
    State |= sfSelected | sfFocused | sfActive;
    AttachScreen(&screen);
  }

  void GetEvent(TEvent& event) override {
    if (queue.empty()) {
      event = TEvent{};
      event.what = evCommand;
      event.message.command = cmQuit;
      return;
    }
    event = queue.front();
    queue.pop_front();
  }
  void PutEvent(TEvent& event) override { queue.push_front(event); }

  void Key(uint16_t keyCode, uint8_t shift = 0) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = keyCode;
    e.keyDown.shiftState = shift;
    queue.push_back(e);
  }
  void Mouse(uint16_t what, int x, int y, bool doubleClick = false) {
    TEvent e;
    e.what = what;
    e.mouse.where = TPoint{x, y};
    e.mouse.buttons = 1;
    e.mouse.doubleClick = doubleClick;
    queue.push_back(e);
  }

  // Row y of the screen as CP437 characters.
  std::string Row(int y) const {
    std::string s;
    for (int x = 0; x < screen.Width(); ++x) s += static_cast<char>(screen.At(x, y).ch);
    return s;
  }

  platform::ScreenBuffer screen;
  std::deque<TEvent> queue;
};

// A view filling itself with one character in one attribute (no palette).
class TFill : public TView {
 public:
  TFill(const TRect& r, char c, uint8_t attr) : TView(r), ch(c), at(attr) {}
  void Draw() override {
    TDrawBuffer b;
    b.MoveChar(0, ch, at, Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
  }
  char ch;
  uint8_t at;
};
