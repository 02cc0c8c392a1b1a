// VirtualTerminal: a Terminal in memory, for tests. Tests feed keys, text, mouse reports, raw
// terminal bytes or whole events, and read back the screen as text and attributes.
//
// Input goes through the same KeyDecoder and MouseTracker as on the real terminal, so double
// clicks, auto-repeat, swapped buttons and escape sequences behave alike. Time is the terminal's
// own tick count, which only SetTicks and AdvanceTicks change: while a VirtualTerminal exists it
// is also what Ticks() returns. Poll never sleeps: it returns the next queued event, else a
// due MouseAuto, else an event of kind None, and then remembers the timeout it was given, the
// wait a real terminal would have begun (LastWaitMs); a pending incomplete escape sequence
// counts as timed out once nothing else is queued (so a lone Esc fed last is the Esc key).
//
// Present keeps the frame as the screen (cells outside the terminal are cut off, rows below
// the frame are blank) and records the bytes the screen encoder would have written.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/mouse_tracker.h"
#include "platform/screen_buffer.h"
#include "platform/screen_encoder.h"
#include "platform/terminal.h"

namespace platform {

class VirtualTerminal : public Terminal {
 public:
  explicit VirtualTerminal(int columns = 80, int rows = 25);
  ~VirtualTerminal() override;
  VirtualTerminal(const VirtualTerminal&) = delete;
  VirtualTerminal& operator=(const VirtualTerminal&) = delete;

  // Terminal.
  int Columns() const override { return screen_.Width(); }
  int Rows() const override { return screen_.Height(); }
  void Present(const ScreenBuffer& frame) override;
  void Invalidate() override;
  InputEvent Poll(int timeoutMs) override;
  void Beep() override { ++bellCount_; }
  // Nested calls count; the screen is lost (blanked) when the outermost Resume returns.
  void Suspend() override;
  void Resume() override;

  // Input.
  void SetSize(int columns, int rows);  // also queues a Resize event
  void FeedKey(uint16_t keyCode, uint8_t shiftState = 0);
  void FeedText(std::string_view utf8);  // as typed, one key press per character, '\n' = Enter
  void FeedBytes(std::string_view raw);  // raw terminal input
  void FeedEvent(const InputEvent& event);
  void FeedMouse(const MouseReport& report);
  void MouseMove(int x, int y);
  void MousePress(int x, int y, uint8_t button = mbLeftButton);
  void MouseRelease(int x, int y, uint8_t button = mbLeftButton);
  void Click(int x, int y, uint8_t button = mbLeftButton);  // press and release
  void Wheel(int x, int y, int direction);                   // -1 up, +1 down
  // What is fed from now on is held back until a Present that comes once every earlier input
  // has been taken, as a user who waits to see the effect before typing on; each call starts a
  // new batch, released one per such Present.
  void WaitForFrame();
  bool InputPending() const { return !queue_.empty() || !held_.empty(); }

  // Time.
  uint32_t Now() const { return ticks_; }
  // The timeout of the last Poll that had nothing to return (negative: no limit); 0 before one.
  int LastWaitMs() const { return lastWaitMs_; }
  void SetTicks(uint32_t ticks) { ticks_ = ticks; }
  void AdvanceTicks(uint32_t ticks) { ticks_ += ticks; }

  // The screen.
  const ScreenBuffer& Screen() const { return screen_; }
  std::string Row(int y) const;       // UTF-8, trailing blanks kept
  std::string Cp437Row(int y) const;  // CP437 bytes
  std::string Text() const;           // every row, each followed by '\n'
  uint8_t Char(int x, int y) const { return screen_.At(x, y).ch; }
  uint8_t Attr(int x, int y) const { return screen_.At(x, y).attr; }
  // Position of the first occurrence of UTF-8 text within one row, scanning rows top-down.
  std::optional<std::pair<int, int>> Find(std::string_view utf8) const;
  CursorState Cursor() const { return screen_.cursor; }

  // What happened.
  int BellCount() const { return bellCount_; }
  int PresentCount() const { return static_cast<int>(presented_.size()); }
  const std::vector<std::string>& PresentedBytes() const { return presented_; }
  int SuspendCount() const { return suspendCount_; }
  bool Suspended() const { return suspendDepth_ > 0; }

 private:
  void Decoded(const std::vector<DecodedInput>& inputs);
  void Push(const InputEvent& event);

  ScreenBuffer screen_;
  ScreenEncoder encoder_;
  KeyDecoder decoder_;
  MouseTracker tracker_;
  std::deque<InputEvent> queue_;
  std::deque<std::vector<InputEvent>> held_;
  std::vector<std::string> presented_;
  uint32_t ticks_ = 0;
  int lastWaitMs_ = 0;
  int bellCount_ = 0;
  int suspendDepth_ = 0;
  int suspendCount_ = 0;
};

}  // namespace platform
