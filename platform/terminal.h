// Terminal: the screen, keyboard and mouse under the framework. Two implementations stand behind
// it: the real terminal (tty_terminal.h: raw mode, alternate screen, xterm sequences) and the
// virtual terminal for tests (virtual_terminal.h).
//
// The framework draws into a ScreenBuffer and hands it to Present once per pass of its event
// loop; Present writes only the difference to the frame last written, in one write.
#pragma once

#include "platform/input_event.h"
#include "platform/screen_buffer.h"

namespace platform {

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Current size of the terminal in cells.
  virtual int Columns() const = 0;
  virtual int Rows() const = 0;

  // Writes what changed since the last Present (cells and cursor); rows of the terminal below
  // the frame stay blank.
  virtual void Present(const ScreenBuffer& frame) = 0;
  // Forgets the last frame, so the next Present writes every cell.
  virtual void Invalidate() = 0;

  // The next input event, waiting at most timeoutMs milliseconds (0: do not wait; negative: no
  // limit, only input, a signal or something the terminal itself has due, such as a mouse
  // auto-repeat, ends the wait); an event of kind None when nothing arrived.
  virtual InputEvent Poll(int timeoutMs) = 0;

  virtual void Beep() = 0;

  // Leaves full-screen mode with the terminal restored (for running a shell), and comes back.
  // After Resume the screen is lost: the next Present writes everything.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
};

// The terminal the framework uses; set by the program (or a test) before the application starts.
Terminal* ActiveTerminal();
void SetActiveTerminal(Terminal* terminal);

}  // namespace platform
