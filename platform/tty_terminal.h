// TtyTerminal: the real terminal on standard input and output.
//
// While it exists the terminal is in raw mode (no echo, no line editing, no flow control, no
// output translation; Ctrl-C and Ctrl-\ are keys like any other, Ctrl-Z still stops), on the
// alternate screen without autowrap, with SGR mouse reporting of every motion (1000, 1002, 1003,
// 1006) and bracketed paste, with Alt-letter sent as Esc letter (meta-sends-escape, 1036, the
// terminal's own setting saved before and restored after), and with the cursor hidden except
// where a frame shows it. The terminal's modes are put back on every way out:
// - destruction, Suspend, and an atexit safety net for an exit that skips the destructor;
// - SIGTERM, SIGHUP, SIGINT, SIGQUIT sent from outside: a Shutdown event, so the event loop ends
//   and the application is destroyed in order; destroying the terminal afterwards ends the
//   process by that signal (its default action), so the parent sees 128+n; a second one of
//   these before the program is gone restores the terminal and ends the process at once;
// - SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGSYS: the restore bytes (precomputed)
//   are written and the modes set with async-signal-safe calls only, then the signal is raised
//   again with its default action;
// - SIGXFSZ is ignored: a write past the file-size limit fails (EFBIG) like any failed write;
// - SIGTSTP (Ctrl-Z): restored, then the process stops; on SIGCONT the full-screen modes come back
//   and a Redraw event follows.
// SIGWINCH becomes a Resize event carrying the new size (x columns, y rows). Signals reach Poll
// through a self-pipe; Poll waits with poll(2). Only one TtyTerminal exists at a time.
#pragma once

#include <termios.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/key_decoder.h"
#include "platform/mouse_tracker.h"
#include "platform/screen_encoder.h"
#include "platform/terminal.h"

namespace platform {

class TtyTerminal : public Terminal {
 public:
  // What the program says on standard error (after its own name), before it exits with status 1,
  // when Create fails because it was not started on a terminal.
  static constexpr const char* kNotATerminal =
      "standard input and standard output must be a terminal";
  // Likewise when TERM is unset, and when it is empty or "dumb"; nothing has been sent to the
  // terminal then.
  static constexpr const char* kNoTermType = "TERM is not set";
  static constexpr const char* kDumbTerminal =
      "TERM names no terminal that can show a full-screen program";

  // Fails when standard input or output is not a terminal, when TERM names no terminal that can
  // run a full-screen program, when its modes cannot be set, or when another TtyTerminal exists;
  // error then says why (kUnsupported, kInUse or kIo), its message without the program's name.
  static std::unique_ptr<TtyTerminal> Create(TError& error);
  // Create for the program named program; a failure is said on standard error as
  // "program: reason" and gives nothing.
  static std::unique_ptr<TtyTerminal> CreateFor(std::string_view program);
  // Success when standard input and output are a terminal and TERM names one that can show a
  // full-screen program, else kUnsupported with kNotATerminal, kNoTermType or kDumbTerminal;
  // Create makes these checks among its own.
  static TError CheckTerminal();
  // CheckTerminal for the program named program: a refusal is said on standard error as
  // "program: reason" and gives false. A program asks first when it must refuse such a terminal
  // before it writes anything else (its banner).
  static bool CheckTerminalFor(std::string_view program);
  ~TtyTerminal() override;
  TtyTerminal(const TtyTerminal&) = delete;
  TtyTerminal& operator=(const TtyTerminal&) = delete;

  int Columns() const override { return columns_; }
  int Rows() const override { return rows_; }
  void Present(const ScreenBuffer& frame) override;
  void Invalidate() override { encoder_.Invalidate(); }
  InputEvent Poll(int timeoutMs) override;
  void Beep() override;
  // Nested calls count: only the outermost Suspend leaves and the outermost Resume comes back.
  void Suspend() override;
  void Resume() override;

 private:
  TtyTerminal() = default;
  bool ReadSize();
  void Queue(InputEvent::Kind kind);
  // The full-screen modes are back (Resume, SIGCONT): every cell is written again, half-read
  // input and mouse state are dropped, and a size changed meanwhile is queued as a Resize.
  void Regained();
  void HandleSignalBytes();
  void ReadInput();
  void Deliver(const std::vector<DecodedInput>& inputs);

  int columns_ = 80;
  int rows_ = 25;
  int suspendDepth_ = 0;
  bool inputClosed_ = false;
  uint64_t escDeadlineMs_ = 0;
  ScreenEncoder encoder_;
  KeyDecoder decoder_;
  MouseTracker tracker_;
  std::deque<InputEvent> queue_;
};

}  // namespace platform
