#include "platform/tty_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "platform/clock.h"

namespace platform {
namespace {

constexpr std::string_view kLeaveTail = "\x1b[?1049l";

// A child process on a fresh pseudo-terminal. The test keeps the terminal's slave side open to
// read its modes after the child is gone, and a pipe on which the child reports what it got.
class PtyChild {
 public:
  explicit PtyChild(const std::function<void(int report)>& body) {
    termios cooked{};
    cfmakeraw(&cooked);
    cooked.c_iflag |= ICRNL | IXON;
    cooked.c_oflag |= OPOST | ONLCR;
    cooked.c_lflag |= ECHO | ICANON | ISIG | IEXTEN;
    cooked.c_cc[VINTR] = 0x03;
    cooked.c_cc[VQUIT] = 0x1C;
    cooked.c_cc[VSUSP] = 0x1A;
    cooked.c_cc[VERASE] = 0x7F;
    cooked.c_cc[VEOF] = 0x04;
    winsize size{25, 80, 0, 0};
    if (openpty(&master_, &slave_, nullptr, &cooked, &size) != 0) return;
    tcgetattr(slave_, &before_);
    int report[2];
    if (pipe(report) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      setenv("TERM", "xterm", 1);
      close(master_);
      close(report[0]);
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      dup2(slave_, STDIN_FILENO);
      dup2(slave_, STDOUT_FILENO);
      close(slave_);
      body(report[1]);
      _exit(0);
    }
    close(report[1]);
    report_ = report[0];
    fcntl(master_, F_SETFL, O_NONBLOCK);
    fcntl(report_, F_SETFL, O_NONBLOCK);
  }

  ~PtyChild() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(slave_);
    close(report_);
  }

  bool Started() const { return pid_ > 0; }
  void Type(std::string_view bytes) { (void)!write(master_, bytes.data(), bytes.size()); }
  void Signal(int sig) { kill(pid_, sig); }
  void SetSize(int columns, int rows) {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    ioctl(master_, TIOCSWINSZ, &size);
  }

  // Waits until the child has reported a line containing `what` (5 s at most).
  bool WaitReport(std::string_view what) {
    return Pump([&] { return reports_.find(what) != std::string::npos; });
  }
  // Waits for the child to end; its wait status.
  int Wait() {
    int status = -1;
    Pump([&] {
      if (waitpid(pid_, &status, WNOHANG) == pid_) exited_ = true;
      return exited_;
    });
    Drain();
    return status;
  }

  const std::string& Output() const { return output_; }
  const std::string& Reports() const { return reports_; }
  // The terminal's modes now are the ones it had before the child started.
  bool ModesRestored() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now.c_iflag == before_.c_iflag && now.c_oflag == before_.c_oflag &&
           now.c_lflag == before_.c_lflag && now.c_cflag == before_.c_cflag;
  }
  bool ModesRaw() const {
    termios now{};
    tcgetattr(slave_, &now);
    return (now.c_lflag & (ECHO | ICANON)) == 0 && (now.c_oflag & OPOST) == 0;
  }

 private:
  void Drain() {
    char buffer[4096];
    ssize_t n;
    while ((n = read(master_, buffer, sizeof buffer)) > 0) output_.append(buffer, n);
    while ((n = read(report_, buffer, sizeof buffer)) > 0) reports_.append(buffer, n);
  }
  bool Pump(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      Drain();
      if (done()) return true;
      pollfd fds[2] = {{master_, POLLIN, 0}, {report_, POLLIN, 0}};
      poll(fds, 2, 10);
    }
    return false;
  }

  int master_ = -1, slave_ = -1, report_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  termios before_{};
  std::string output_, reports_;
};

void Report(int fd, const std::string& line) { (void)!write(fd, (line + "\n").data(), line.size() + 1); }

std::unique_ptr<TtyTerminal> CreateOrDie(int report) {
  platform::TError error;
  auto terminal = TtyTerminal::Create(error);
  if (!terminal) {
    Report(report, "create failed: " + error.Text());
    _exit(3);
  }
  return terminal;
}

void PresentHello(TtyTerminal& terminal) {
  ScreenBuffer frame(terminal.Columns(), terminal.Rows() - 5);
  const std::string text = "Hello";
  for (size_t i = 0; i < text.size(); ++i) frame.At(static_cast<int>(i), 0) = {static_cast<uint8_t>(text[i]), 0x1E};
  terminal.Present(frame);
}

// Reports every event until a Shutdown; with `obey` false it goes on after Shutdown. Each Poll
// waits timeoutMs; a wait without a limit that ends with nothing is reported too.
void EventLoop(TtyTerminal& terminal, int report, bool obey, int timeoutMs = 50) {
  Report(report, "ready");
  for (;;) {
    const InputEvent e = terminal.Poll(timeoutMs);
    char line[64] = "";
    switch (e.kind) {
      case InputEvent::None:
        if (timeoutMs < 0) snprintf(line, sizeof line, "woke for nothing");
        break;
      case InputEvent::MouseAuto: snprintf(line, sizeof line, "auto %d %d", e.x, e.y); break;
      case InputEvent::KeyDown: snprintf(line, sizeof line, "key %04X %02X", e.keyCode, e.shiftState); break;
      case InputEvent::MouseDown: snprintf(line, sizeof line, "down %d %d %d", e.x, e.y, e.buttons); break;
      case InputEvent::MouseUp: snprintf(line, sizeof line, "up %d %d", e.x, e.y); break;
      case InputEvent::Resize: snprintf(line, sizeof line, "resize %dx%d", e.x, e.y); break;
      case InputEvent::Redraw: snprintf(line, sizeof line, "redraw"); break;
      case InputEvent::Shutdown: snprintf(line, sizeof line, "shutdown"); break;
      default: break;
    }
    if (line[0] != '\0') Report(report, line);
    if (e.kind == InputEvent::Shutdown && obey) return;
  }
}

// What the terminal was sent up to now leaves every mode the program set: mouse reporting,
// bracketed paste, the cursor, and the meta-sends-escape setting saved before it was changed.
void ExpectModesLeft(const std::string& out) {
  ASSERT_GE(out.size(), kLeaveTail.size());
  EXPECT_EQ(out.substr(out.size() - kLeaveTail.size()), kLeaveTail) << "ends on the main screen";
  const size_t mouseOn = out.rfind("\x1b[?1003h");
  const size_t mouseOff = out.rfind("\x1b[?1003l");
  ASSERT_NE(mouseOn, std::string::npos);
  EXPECT_TRUE(mouseOff != std::string::npos && mouseOff > mouseOn) << "mouse reporting off";
  EXPECT_GT(out.rfind("\x1b[?2004l"), out.rfind("\x1b[?2004h")) << "bracketed paste off";
  EXPECT_GT(out.rfind("\x1b[?25h"), out.rfind("Hello")) << "cursor shown";
  const size_t metaSaved = out.rfind("\x1b[?1036s");
  const size_t metaOn = out.rfind("\x1b[?1036h");
  const size_t metaBack = out.rfind("\x1b[?1036r");
  ASSERT_NE(metaOn, std::string::npos) << "Alt asked for as an Esc prefix";
  EXPECT_LT(metaSaved, metaOn) << "the terminal's own setting saved first";
  EXPECT_TRUE(metaBack != std::string::npos && metaBack > metaOn) << "and put back";
}

void ExpectRestored(PtyChild& child) {
  ExpectModesLeft(child.Output());
  EXPECT_TRUE(child.ModesRestored());
}

TEST(TtyTerminal, NormalExitRestoresEverything) {
  PtyChild child([](int report) {
    auto terminal = CreateOrDie(report);
    PresentHello(*terminal);
    Report(report, std::to_string(terminal->Columns()) + "x" + std::to_string(terminal->Rows()));
  });
  ASSERT_TRUE(child.Started());
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << child.Reports();
  EXPECT_NE(child.Reports().find("80x25"), std::string::npos);
  const std::string& out = child.Output();
  EXPECT_EQ(out.find("\x1b[?1049h"), 0u) << "alternate screen first";
  EXPECT_NE(out.find("\x1b[?1006h"), std::string::npos);
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos) << "rows below the frame blank";
  EXPECT_NE(out.find("\x1b[93;44mHello"), std::string::npos);
  ExpectRestored(child);
}

TEST(TtyTerminal, ExitWithoutDestructionStillRestores) {
  PtyChild child([](int report) {
    static std::unique_ptr<TtyTerminal> leaked;
    leaked = CreateOrDie(report);
    PresentHello(*leaked);
    leaked.release();
    exit(0);
  });
  ASSERT_TRUE(child.Started());
  child.Wait();
  ExpectRestored(child);
}

TEST(TtyTerminal, KeysMouseAndResizeArrive) {
  PtyChild child([](int report) {
    auto terminal = CreateOrDie(report);
    PresentHello(*terminal);
    EventLoop(*terminal, report, true);
  });
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.WaitReport("ready")) << child.Reports();
  EXPECT_TRUE(child.ModesRaw());
  child.Type("\x1b");  // alone: the Esc key once the timeout has passed
  EXPECT_TRUE(child.WaitReport("key 011B 00")) << child.Reports();
  child.Type("\x1b[1;5C");
  EXPECT_TRUE(child.WaitReport("key 7400 04")) << child.Reports();
  child.Type("\x1b[<0;5;3M\x1b[<0;5;3m");
  EXPECT_TRUE(child.WaitReport("down 4 2 1")) << child.Reports();
  EXPECT_TRUE(child.WaitReport("up 4 2")) << child.Reports();
  // Ctrl-C and Ctrl-\ typed are keys, not signals.
  child.Type("\x03\x1c");
  EXPECT_TRUE(child.WaitReport("key 2E03")) << child.Reports();
  EXPECT_TRUE(child.WaitReport("key 2B1C")) << child.Reports();
  child.SetSize(100, 40);
  EXPECT_TRUE(child.WaitReport("resize 100x40")) << child.Reports();
  child.Signal(SIGTERM);
  EXPECT_TRUE(child.WaitReport("shutdown")) << child.Reports();
  const int status = child.Wait();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
      << "after the orderly end the process ends by the signal: " << status;
  ExpectRestored(child);
}

// A wait without a limit sleeps until input, a signal or what the terminal itself has due: the
// end of a lone Esc and the repeats of a held button.
TEST(TtyTerminal, AWaitWithoutALimitEndsOnlyForInputSignalsAndWhatIsDue) {
  PtyChild child([](int report) {
    auto terminal = CreateOrDie(report);
    PresentHello(*terminal);
    EventLoop(*terminal, report, true, -1);
  });
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.WaitReport("ready")) << child.Reports();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  child.Type("a");
  EXPECT_TRUE(child.WaitReport("key 1E61 00")) << child.Reports();
  child.Type("\x1b");
  EXPECT_TRUE(child.WaitReport("key 011B 00")) << child.Reports();
  child.Type("\x1b[<0;7;4M");
  EXPECT_TRUE(child.WaitReport("down 6 3 1")) << child.Reports();
  EXPECT_TRUE(child.WaitReport("auto 6 3")) << child.Reports();
  child.Type("\x1b[<0;7;4m");
  EXPECT_TRUE(child.WaitReport("up 6 3")) << child.Reports();
  child.SetSize(90, 30);
  EXPECT_TRUE(child.WaitReport("resize 90x30")) << child.Reports();
  child.Signal(SIGTERM);
  EXPECT_TRUE(child.WaitReport("shutdown")) << child.Reports();
  child.Wait();
  EXPECT_EQ(child.Reports().find("woke for nothing"), std::string::npos) << child.Reports();
  ExpectRestored(child);
}

TEST(TtyTerminal, ShutdownSignalsEndTheLoopAndASecondOneEndsTheProcess) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(sig);
    PtyChild child([](int report) {
      auto terminal = CreateOrDie(report);
      PresentHello(*terminal);
      EventLoop(*terminal, report, false);  // a program that does not manage to shut down
    });
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitReport("ready"));
    child.Signal(sig);
    ASSERT_TRUE(child.WaitReport("shutdown")) << child.Reports();
    child.Signal(sig);
    const int status = child.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    ExpectRestored(child);
  }
}

TEST(TtyTerminal, FatalSignalRestoresThenDies) {
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGXCPU}) {
    SCOPED_TRACE(sig);
    PtyChild child([sig](int report) {
      auto terminal = CreateOrDie(report);
      PresentHello(*terminal);
      raise(sig);
    });
    ASSERT_TRUE(child.Started());
    const int status = child.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    ExpectRestored(child);
  }
}

// A file that would grow past the file-size limit makes the write fail, and the program goes on
// with its terminal as it was; afterwards the limit ends a program as before.
TEST(TtyTerminal, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
  char path[] = "/tmp/varnex-fsize-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  PtyChild child([fd](int report) {
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    auto terminal = CreateOrDie(report);
    PresentHello(*terminal);
    const std::string bytes(200, 'x');
    const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), 100);
    Report(report, n < 0 && errno == EFBIG ? "efbig" : "written " + std::to_string(n));
    terminal.reset();
    struct sigaction action {};
    sigaction(SIGXFSZ, nullptr, &action);
    Report(report, action.sa_handler == SIG_DFL ? "default again" : "still changed");
  });
  ASSERT_TRUE(child.Started());
  const int status = child.Wait();
  close(fd);
  unlink(path);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(child.Reports().find("efbig"), std::string::npos) << child.Reports();
  EXPECT_NE(child.Reports().find("default again"), std::string::npos) << child.Reports();
  ExpectRestored(child);
}

TEST(TtyTerminal, SuspendLeavesAndResumeComesBack) {
  PtyChild child([](int report) {
    auto terminal = CreateOrDie(report);
    PresentHello(*terminal);
    terminal->Suspend();
    Report(report, "suspended");
    usleep(200000);
    terminal->Resume();
    PresentHello(*terminal);
    Report(report, "resumed");
    usleep(200000);
  });
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.WaitReport("suspended"));
  EXPECT_TRUE(child.ModesRestored());
  ExpectModesLeft(child.Output());
  ASSERT_TRUE(child.WaitReport("resumed"));
  EXPECT_TRUE(child.ModesRaw());
  child.Wait();
  // After Resume the whole frame is written again.
  const std::string& out = child.Output();
  const size_t second = out.rfind("\x1b[?1049h");
  ASSERT_NE(second, 0u);
  EXPECT_NE(out.find("Hello", second), std::string::npos);
  ExpectRestored(child);
}

TEST(TtyTerminal, CtrlZStopsWithTheTerminalRestoredAndContinueRedraws) {
  // A stop is honoured only in a process group with a parent in the same session, as under a
  // shell: the child plays the shell and runs the program in a foreground group of its own.
  PtyChild child([](int report) {
    const pid_t program = fork();
    if (program == 0) {
      setpgid(0, 0);
      Report(report, "pid " + std::to_string(getpid()));
      auto terminal = CreateOrDie(report);
      PresentHello(*terminal);
      EventLoop(*terminal, report, true);
      return;
    }
    setpgid(program, program);
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, program);
    int status = 0;
    while (waitpid(program, &status, WUNTRACED) == program) {
      if (WIFSTOPPED(status)) {
        Report(report, "stopped");
        usleep(300000);
        kill(program, SIGCONT);
      } else {
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
      }
    }
    _exit(101);
  });
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.WaitReport("ready")) << child.Reports();
  const std::string& reports = child.Reports();
  const pid_t program = std::stoi(reports.substr(reports.find("pid ") + 4));
  child.Type("");  // Ctrl-Z
  ASSERT_TRUE(child.WaitReport("stopped")) << child.Reports();
  EXPECT_TRUE(child.ModesRestored());
  const std::string& out = child.Output();
  ExpectModesLeft(out);
  const size_t stoppedAt = out.size();
  ASSERT_TRUE(child.WaitReport("redraw")) << child.Reports();
  EXPECT_TRUE(child.ModesRaw());
  EXPECT_NE(child.Output().find("\x1b[?1049h", stoppedAt), std::string::npos);
  EXPECT_NE(child.Output().find("\x1b[?1036s\x1b[?1036h", stoppedAt), std::string::npos)
      << "Alt as an Esc prefix again after the stop";
  kill(program, SIGTERM);
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
  ExpectRestored(child);
}

TEST(TtyTerminal, ADumbTerminalIsRefusedBeforeAnythingIsSent) {
  const struct {
    const char* term;  // nullptr: unset
    const char* reason;
  } cases[] = {{"dumb", TtyTerminal::kDumbTerminal},
               {"", TtyTerminal::kDumbTerminal},
               {nullptr, TtyTerminal::kNoTermType}};
  for (const auto [term, reason] : cases) {
    SCOPED_TRACE(term != nullptr ? term : "unset");
    PtyChild child([term](int report) {
      if (term != nullptr) {
        setenv("TERM", term, 1);
      } else {
        unsetenv("TERM");
      }
      platform::TError error;
      auto terminal = TtyTerminal::Create(error);
      Report(report, terminal ? "created" : "refused: " + error.Text());
    });
    ASSERT_TRUE(child.Started());
    child.Wait();
    EXPECT_NE(child.Reports().find(std::string("refused: ") + reason), std::string::npos)
        << child.Reports();
    EXPECT_EQ(child.Output(), "");
    EXPECT_TRUE(child.ModesRestored());
  }
}

TEST(TtyTerminal, CreateFailsWithoutATerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const int savedStdin = dup(STDIN_FILENO);
  dup2(fds[0], STDIN_FILENO);
  platform::TError error;
  auto terminal = TtyTerminal::Create(error);
  dup2(savedStdin, STDIN_FILENO);
  close(savedStdin);
  close(fds[0]);
  close(fds[1]);
  EXPECT_EQ(terminal, nullptr);
  EXPECT_EQ(error.Code, platform::TErrorCode::kUnsupported);
  EXPECT_EQ(error.Text(), TtyTerminal::kNotATerminal);
}

}  // namespace
}  // namespace platform
