// The real terminal driver. The signal handlers share a few file-level values with the driver;
// everything a handler touches is either a sig_atomic_t flag, bytes fixed before the handler is
// installed, or a call that is async-signal-safe (write, tcsetattr, sigaction, raise).
#include "platform/tty_terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock.h"

namespace platform {
namespace {

// Alternate screen, no autowrap, hidden cursor, mouse reporting of buttons, drags and every
// motion in SGR form, bracketed paste, and Alt sent as an Esc prefix (xterm's meta-sends-escape,
// whose setting is saved first: a stock xterm otherwise sends Alt-X as the character "ø").
constexpr char kEnter[] =
    "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h\x1b[?2004h"
    "\x1b[?1036s\x1b[?1036h";
// Everything back, the saved meta setting first and the main screen last.
constexpr char kLeave[] =
    "\x1b[?1036r\x1b[?2004l\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[0 q\x1b[?25h"
    "\x1b[?7h\x1b[?1049l";

constexpr int kShutdownSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGSYS};
constexpr int kOtherSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
// A write past the file-size limit fails with EFBIG, as any failed write, instead of ending the
// program in the middle of it.
constexpr int kIgnoredSignals[] = {SIGXFSZ};
// 4 + 7 + 3 + 1 = 15 entries: a signal added to one of the lists above enlarges both tables below
// by itself.
constexpr int kHandled = std::size(kShutdownSignals) + std::size(kFatalSignals) + std::size(kOtherSignals) +
                         std::size(kIgnoredSignals);

TtyTerminal* instance = nullptr;
// Both sets of modes are filled in by Create before it installs a handler, because LeaveScreen and
// EnterScreen read them from inside handlers.
termios savedModes;
termios rawModes;
int signalPipe[2] = {-1, -1};
volatile sig_atomic_t screenActive = 0;   // the full-screen modes are on
volatile sig_atomic_t wantActive = 0;     // they should be on (not suspended)
volatile sig_atomic_t shuttingDown = 0;   // a shutdown signal has been passed on
volatile sig_atomic_t shutdownSignal = 0; // which one
// Entry i of this table names the signal whose earlier action is kept in entry i of
// previousActions.
int handledSignals[kHandled];
struct sigaction previousActions[kHandled];
bool atexitRegistered = false;

// Writes until all bytes are out, since write may take only a part. An interrupted call is
// repeated, a full non-blocking output is waited for in steps of 100 ms, and any other error drops
// the rest without a report.
void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd out{fd, POLLOUT, 0};
        poll(&out, 1, 100);
        continue;
      }
      return;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void LeaveScreen() {
  if (!screenActive) return;
  // Cleared before the bytes go out, so a handler that interrupts the write, or a later call from
  // the destructor or at exit, does not send them a second time.
  screenActive = 0;
  WriteAll(STDOUT_FILENO, kLeave, sizeof kLeave - 1);
  // TCSADRAIN lets the restoring bytes leave under the raw output modes before the old modes
  // apply.
  tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes);
}

// The modes come first: when they cannot be set, nothing has been sent and screenActive stays 0,
// so a later LeaveScreen has nothing to undo.
bool EnterScreen() {
  if (tcsetattr(STDIN_FILENO, TCSADRAIN, &rawModes) != 0) return false;
  WriteAll(STDOUT_FILENO, kEnter, sizeof kEnter - 1);
  screenActive = 1;
  return true;
}

void Notify(char what) {
  // Handlers interrupt arbitrary code, which may be about to look at errno. The pipe does not
  // block, so a full one drops the byte instead of hanging the handler.
  const int saved = errno;
  (void)!write(signalPipe[1], &what, 1);
  errno = saved;
}

void RaiseDefault(int sig) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
  sigset_t mask;
  sigemptyset(&mask);
  // A signal is blocked while its own handler runs. Without unblocking it here, raise would only
  // leave it pending until the handler returned.
  sigaddset(&mask, sig);
  sigprocmask(SIG_UNBLOCK, &mask, nullptr);
  raise(sig);
}

// The first of the four signals is only recorded and passed to Poll; a second one, even a
// different one, ends the process. SIGTERM followed by SIGINT therefore ends it by SIGINT.
void OnShutdownSignal(int sig) {
  if (shuttingDown) {
    LeaveScreen();
    RaiseDefault(sig);
    return;
  }
  shuttingDown = 1;
  shutdownSignal = sig;
  Notify('S');
}

void OnFatalSignal(int sig) {
  LeaveScreen();
  RaiseDefault(sig);
}

void Install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // SA_RESTART resumes an interrupted read or write, but poll(2) still returns with EINTR, which
  // Poll answers by going round its loop.
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, nullptr);
}

void OnSignal(int sig) {
  const int saved = errno;
  if (sig == SIGWINCH) {
    Notify('W');
  } else if (sig == SIGTSTP) {
    LeaveScreen();
    RaiseDefault(SIGTSTP);  // stops here until SIGCONT
    // RaiseDefault replaced this handler with the default action, so without this line the next
    // Ctrl-Z would stop the program with the screen still in full-screen modes.
    Install(SIGTSTP, OnSignal);
  } else if (sig == SIGCONT) {
    // A continue that arrives while a shell has the terminal must not take the screen back.
    // screenActive is not asked: after SIGSTOP, which cannot be caught, it is still 1 although the
    // modes may have been changed meanwhile.
    if (wantActive) {
      EnterScreen();
      Notify('C');
    }
  }
  errno = saved;
}

void RestoreAtExit() {
  if (instance != nullptr) LeaveScreen();
}

// Reads errno, so it must be called straight after the call that failed.
std::string Describe(const char* what) { return std::string(what) + ": " + strerror(errno); }

// Says on standard error why program cannot use the terminal: "program: reason".
void Refuse(std::string_view program, const TError& error) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
               error.Text().c_str());
}

}  // namespace

// None, an empty name and "dumb" are the terminal types that cannot run a full-screen program.
TError TtyTerminal::CheckTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return TError(TErrorCode::kUnsupported, "", kNotATerminal);
  }
  const char* term = getenv("TERM");
  if (term == nullptr) return TError(TErrorCode::kUnsupported, "", kNoTermType);
  if (*term == '\0' || strcmp(term, "dumb") == 0) {
    return TError(TErrorCode::kUnsupported, "", kDumbTerminal);
  }
  return TError();
}

bool TtyTerminal::CheckTerminalFor(std::string_view program) {
  const TError error = CheckTerminal();
  if (!error.Ok()) Refuse(program, error);
  return error.Ok();
}

std::unique_ptr<TtyTerminal> TtyTerminal::CreateFor(std::string_view program) {
  TError error;
  std::unique_ptr<TtyTerminal> terminal = Create(error);
  if (!terminal) Refuse(program, error);
  return terminal;
}

// Up to the creation of the object a failure has changed no signal or terminal mode. From there on
// the destructor undoes everything, which is why the signal pipe, the saved modes and the earlier
// actions must all be in place before EnterScreen can fail.
std::unique_ptr<TtyTerminal> TtyTerminal::Create(TError& error) {
  if (instance != nullptr) {
    error = TError(TErrorCode::kInUse, "", "the terminal is already in use");
    return nullptr;
  }
  if (TError usable = CheckTerminal(); !usable.Ok()) {
    error = std::move(usable);
    return nullptr;
  }
  if (tcgetattr(STDIN_FILENO, &savedModes) != 0) {
    error = TError(TErrorCode::kIo, "", Describe("cannot read the terminal modes"));
    return nullptr;
  }
  rawModes = savedModes;
  rawModes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                             ICRNL | IXON | IXOFF);
  rawModes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  rawModes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  rawModes.c_lflag |= ISIG;
  rawModes.c_cc[VINTR] = _POSIX_VDISABLE;
  rawModes.c_cc[VQUIT] = _POSIX_VDISABLE;
  rawModes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  rawModes.c_cflag |= CS8;
  rawModes.c_cc[VMIN] = 1;
  rawModes.c_cc[VTIME] = 0;
  // O_NONBLOCK serves both ends: a handler never waits to write, and HandleSignalBytes can read
  // until the pipe is empty. O_CLOEXEC keeps the pipe out of a shell started by the program.
  if (pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = TError(TErrorCode::kIo, "", Describe("cannot create a pipe"));
    return nullptr;
  }
  std::unique_ptr<TtyTerminal> terminal(new TtyTerminal());
  terminal->ReadSize();
  instance = terminal.get();
  shuttingDown = 0;
  shutdownSignal = 0;

  int n = 0;
  for (int sig : kShutdownSignals) handledSignals[n++] = sig;
  for (int sig : kFatalSignals) handledSignals[n++] = sig;
  for (int sig : kOtherSignals) handledSignals[n++] = sig;
  for (int sig : kIgnoredSignals) handledSignals[n++] = sig;
  // All earlier actions are read before the first handler is installed, so the destructor puts
  // back what the program had.
  for (int i = 0; i < kHandled; ++i) sigaction(handledSignals[i], nullptr, &previousActions[i]);
  for (int sig : kShutdownSignals) Install(sig, OnShutdownSignal);
  for (int sig : kOtherSignals) Install(sig, OnSignal);
  for (int sig : kIgnoredSignals) Install(sig, SIG_IGN);
  for (int sig : kFatalSignals) {
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND makes a second fault of the same kind inside the handler end the process
    // instead of entering it again; SA_NODEFER keeps that signal unblocked meanwhile.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(sig, &action, nullptr);
  }
  // An atexit function cannot be withdrawn, so it is registered once for the process however many
  // terminals are created in turn; RestoreAtExit checks instance for that reason.
  if (!atexitRegistered) atexitRegistered = atexit(RestoreAtExit) == 0;

  if (!EnterScreen()) {
    error = TError(TErrorCode::kIo, "", Describe("cannot set the terminal modes"));
    return nullptr;  // the destructor puts the signals back
  }
  wantActive = 1;
  return terminal;
}

TtyTerminal::~TtyTerminal() {
  // Cleared first, so a SIGCONT during destruction does not bring the screen back. The signal
  // actions are restored before the pipe is closed, or a handler could write to a closed
  // descriptor number.
  wantActive = 0;
  LeaveScreen();
  for (int i = 0; i < kHandled; ++i) sigaction(handledSignals[i], &previousActions[i], nullptr);
  close(signalPipe[0]);
  close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
  shuttingDown = 0;
  instance = nullptr;
  // Last, because the process ends here: RaiseDefault uses the default action whatever was set
  // before Create. After SIGTERM (15) a parent shell sees 128 + 15 = 143.
  if (const int sig = shutdownSignal) {
    shutdownSignal = 0;
    RaiseDefault(sig);
  }
}

// True only when the size differs from the one held. A failed query or a zero size keeps the old
// values, at first 80 by 25.
bool TtyTerminal::ReadSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return false;
  }
  const bool changed = size.ws_col != columns_ || size.ws_row != rows_;
  columns_ = size.ws_col;
  rows_ = size.ws_row;
  return changed;
}

void TtyTerminal::Present(const ScreenBuffer& frame) {
  if (suspendDepth_ > 0) return;
  const std::string bytes = encoder_.Encode(frame);
  WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

void TtyTerminal::Beep() {
  if (suspendDepth_ == 0) WriteAll(STDOUT_FILENO, "\a", 1);
}

void TtyTerminal::Suspend() {
  // Two Suspends and two Resumes take the depth through 1, 2, 1, 0: the first call leaves the
  // screen and the last comes back. A Resume without a Suspend does nothing.
  if (suspendDepth_++ > 0) return;
  wantActive = 0;
  LeaveScreen();
}

void TtyTerminal::Resume() {
  if (suspendDepth_ == 0 || --suspendDepth_ > 0) return;
  EnterScreen();
  wantActive = 1;
  Regained();
}

void TtyTerminal::Regained() {
  encoder_.Invalidate();
  decoder_.Reset();
  tracker_.Reset();
  // A window-change byte still in the pipe for the same change later finds the size already known,
  // so it queues no second Resize.
  if (ReadSize()) Queue(InputEvent::Resize);
}

void TtyTerminal::Queue(InputEvent::Kind kind) {
  InputEvent event;
  event.kind = kind;
  if (kind == InputEvent::Resize) {
    event.x = static_cast<int16_t>(columns_);
    event.y = static_cast<int16_t>(rows_);
  }
  queue_.push_back(event);
}

void TtyTerminal::HandleSignalBytes() {
  char bytes[64];
  ssize_t n;
  // Runs in ordinary code, so it may allocate, which a handler must not. Several 'W' bytes for one
  // change give one Resize, because only the first finds a new size.
  while ((n = read(signalPipe[0], bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      switch (bytes[i]) {
        case 'W':
          if (ReadSize()) {
            encoder_.Invalidate();
            tracker_.Reset();
            Queue(InputEvent::Resize);
          }
          break;
        case 'S':
          Queue(InputEvent::Shutdown);
          break;
        case 'C':
          Regained();
          Queue(InputEvent::Redraw);
          break;
      }
    }
  }
}

void TtyTerminal::ReadInput() {
  char bytes[4096];
  const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
  // An interrupted or empty read is simply tried again later. End of file and other errors are
  // final: inputClosed_ makes Poll stop watching standard input, which would otherwise report
  // ready again and again.
  if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
    // The terminal is gone (hang-up): nobody is left to use the program.
    inputClosed_ = true;
    Queue(InputEvent::Shutdown);
    return;
  }
  if (n < 0) return;
  std::vector<DecodedInput> inputs;
  decoder_.Feed(std::string_view(bytes, static_cast<size_t>(n)), inputs);
  Deliver(inputs);
  // An Esc may be the key itself or the start of a sequence; the time allowed for the rest starts
  // anew with each read that leaves the decoder waiting.
  if (decoder_.Pending()) escDeadlineMs_ = MonotonicMs() + KeyDecoder::kEscTimeoutMs;
}

void TtyTerminal::Deliver(const std::vector<DecodedInput>& inputs) {
  for (const DecodedInput& input : inputs) {
    if (input.kind == DecodedInput::Key) {
      queue_.push_back(input.key);
    } else if (InputEvent event = tracker_.Report(input.mouse, Ticks());
               event.kind != InputEvent::None) {
      queue_.push_back(event);
    }
  }
}

// Each pass hands out one event if it can: queued ones first, then a due mouse repeat, then what a
// timed-out Esc yields. Only when there is none does it check the deadline and sleep until the
// nearest thing due.
InputEvent TtyTerminal::Poll(int timeoutMs) {
  const bool unlimited = timeoutMs < 0;
  const uint64_t deadline = MonotonicMs() + static_cast<uint64_t>(std::max(timeoutMs, 0));
  bool looked = false;  // input is looked at at least once, even with no time to wait
  for (;;) {
    if (queue_.empty()) {
      if (InputEvent event = tracker_.Tick(Ticks()); event.kind != InputEvent::None) return event;
    }
    if (!queue_.empty()) {
      const InputEvent event = queue_.front();
      queue_.pop_front();
      return event;
    }
    const uint64_t now = MonotonicMs();
    if (decoder_.Pending() && now >= escDeadlineMs_) {
      std::vector<DecodedInput> inputs;
      decoder_.Flush(inputs);
      Deliver(inputs);
      continue;
    }
    // With a timeout of 0 the first pass still polls with no wait, and the second returns None if
    // nothing came.
    if (looked && !unlimited && now >= deadline) return {};
    // -1: nothing bounds the wait.
    int64_t wait = unlimited ? -1 : static_cast<int64_t>(deadline > now ? deadline - now : 0);
    // Shortens the wait, never lengthens it: a wait of 50 with an Esc due in 20 becomes 20, and an
    // unlimited -1 takes the first bound given.
    const auto bound = [&wait](uint64_t ms) {
      if (wait < 0 || static_cast<int64_t>(ms) < wait) wait = static_cast<int64_t>(ms);
    };
    // Cannot go below zero: an Esc deadline already reached at this same now was flushed above.
    if (decoder_.Pending()) bound(escDeadlineMs_ - now);
    const uint32_t tick = Ticks();
    const int64_t autoTicks = tracker_.TicksToNextAuto(tick);
    if (autoTicks >= 0) bound(MsUntilTick(tick + static_cast<uint32_t>(autoTicks)));
    // The signal pipe stands first, so that a count of 1 leaves out standard input once it is
    // closed.
    pollfd fds[2] = {{signalPipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    const int ready = poll(fds, inputClosed_ ? 1 : 2, static_cast<int>(std::min<int64_t>(wait, INT32_MAX)));
    looked = true;
    if (ready > 0) {
      if (fds[0].revents & POLLIN) HandleSignalBytes();
      if (!inputClosed_ && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) ReadInput();
    }
  }
}

}  // namespace platform
