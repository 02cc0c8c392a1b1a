// Interactive measurements of vxdemo and varnex, side by side with dialog(1) in the same run:
// - idle: CPU time the demo uses while left alone for 10 s (target: at most 100 ms);
// - output: bytes written for one menu move, one list move and one window-drag step against
//   the cells that changed, and dialog --menu (56 columns) for the same menu move (target: at
//   most 2 bytes per changed cell plus 16 bytes per frame, never more than dialog);
// - start-up: time to the first complete frame on a pseudo-terminal (target: at most twice
//   dialog's);
// - key latency: from a key written to varnex's pseudo-terminal to the last byte of the output
//   burst it causes (a burst ends after 250 ms without output), Down in a menu and Tab in the
//   Select Printer dialog, median of 50, against the same keys in dialog --menu (target: at most
//   twice dialog's);
// - varnex idle with the heap view shown: bytes written and CPU time over 10 s (targets: no
//   bytes while the figure does not change, at most 1% of one core).
// Output is captured in tmux (pipe-pane for the bytes, the styled screen for the cells); start-up
// and idle run on a plain pseudo-terminal. dialog is optional: without it only our numbers print.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/bench_testing.h"
#include "tests/e2e/tmux_session.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::vector<std::string> kDialogMenu = {
    "dialog", "--menu", "Choose an item", "20", "56", "10", "1", "First item", "2",
    "Second item", "3", "Third item", "4", "Fourth item", "5", "Fifth item", "6", "Sixth item",
    "7", "Seventh item", "8", "Eighth item", "9", "Ninth item", "10", "Tenth item"};

bool HaveDialog() { return std::system("command -v dialog > /dev/null 2>&1") == 0; }

using e2e::Ms;

// A program on a pseudo-terminal of 80 x 25 with TERM=xterm-256color, in dir when one is given.
class PtyProgram {
 public:
  explicit PtyProgram(const std::vector<std::string>& argv, const std::string& dir = {}) {
    struct winsize size = {25, 80, 0, 0};
    start_ = Clock::now();
    pid_ = forkpty(&fd_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
  }
  ~PtyProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) {
        Drain(10ms);
      }
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }
  bool Started() const { return pid_ > 0 && fd_ >= 0; }
  int Pid() const { return pid_; }

  // Reads until nothing came for quiet (at most limit in all); the time from the start to the
  // last byte read, or a negative time when nothing came.
  double FirstFrameMs(Clock::duration quiet, Clock::duration limit) {
    return e2e::BurstEndMs(fd_, start_, quiet, Clock::now() + limit);
  }

  void Send(std::string_view bytes) { (void)!write(fd_, bytes.data(), bytes.size()); }

  // Writes bytes, then reads the burst of output that follows until nothing came for quiet; the
  // time from the write to the last byte, or a negative time when nothing came within limit.
  double BurstMs(std::string_view bytes, Clock::duration quiet = 250ms,
                 Clock::duration limit = 3s) {
    const Clock::time_point sent = Clock::now();
    Send(bytes);
    return e2e::BurstEndMs(fd_, sent, quiet, sent + limit);
  }

  // Reads what comes during d; the number of bytes.
  size_t Drain(Clock::duration d) {
    size_t total = 0;
    Clock::time_point end = Clock::now() + d;
    for (;;) {
      int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      end - Clock::now()).count());
      if (left <= 0) break;
      struct pollfd p = {fd_, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) break;
      char buf[4096];
      ssize_t n = read(fd_, buf, sizeof buf);
      if (n <= 0) break;
      total += static_cast<size_t>(n);
    }
    return total;
  }

 private:
  int pid_ = -1;
  int fd_ = -1;
  Clock::time_point start_;
};

// User plus system CPU time of a process in milliseconds, from /proc.
double CpuMs(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) stime = std::atol(field.c_str());
  }
  return 1000.0 * static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

double StartupMs(const std::vector<std::string>& argv) {
  std::vector<double> runs;
  for (int i = 0; i < 7; ++i) {
    PtyProgram p(argv);
    if (!p.Started()) return -1;
    runs.push_back(p.FirstFrameMs(300ms, 5s));
  }
  return Median(runs);
}

std::unique_ptr<e2e::TmuxSession> Started(const std::vector<std::string>& argv,
                                          const char* ready) {
  std::string error;
  auto s = e2e::TmuxSession::Create(80, 25, &error);
  if (!s) {
    std::printf("tmux: %s\n", error.c_str());
    return nullptr;
  }
  if (!s->PipeOutput("out") || !s->Run(argv, {"TERM=xterm-256color"}) ||
      !s->WaitForText(ready)) {
    std::printf("could not start %s\n", argv[0].c_str());
    return nullptr;
  }
  return s;
}

void Report(const char* what, const e2e::ScreenChange& step) {
  double perCell = step.cells > 0 ? static_cast<double>(step.bytes) / step.cells : 0;
  int limit = 2 * step.cells + 16;
  std::printf("  %-34s %5zu bytes %5d cells %5.2f bytes/cell  (limit for one frame %d: %s)\n",
              what, step.bytes, step.cells, perCell, limit,
              static_cast<int>(step.bytes) <= limit ? "within" : "OVER");
}

// The median time from a key to the end of the output it causes, over 50 presses; key and back
// take turns (Down and Up), so every press changes the screen even at the end of a list.
double KeyLatencyMs(PtyProgram& p, std::string_view key, std::string_view back) {
  std::vector<double> runs;
  for (int i = 0; i < 50; ++i) {
    const double ms = p.BurstMs(i % 2 == 0 ? key : back);
    if (ms >= 0) runs.push_back(ms);
  }
  return runs.size() == 50 ? Median(runs) : -1;
}

// A scratch directory holding the sample printer database, so varnex opens with its Select
// Printer dialog.
std::string SampleDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vx-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  std::error_code error;
  std::filesystem::copy_file(VARNEX_EXAMPLES "/PRINTER.RES", pattern + "/PRINTER.RES", error);
  return error ? std::string() : pattern;
}

void VarnexLatencyAndIdle(bool dialog) {
  const std::string dir = SampleDir();
  if (dir.empty()) {
    std::printf("  no scratch directory with the sample database\n");
    return;
  }
  double menuDown = -1, tab = -1;
  {
    PtyProgram varnex({VARNEX_PATH}, dir);
    if (varnex.Started() && varnex.FirstFrameMs(300ms, 20s) >= 0) {
      tab = KeyLatencyMs(varnex, "\t", "\t");
      varnex.BurstMs("\x1bo");  // Alt-O: the Options menu
      menuDown = KeyLatencyMs(varnex, "\x1b[B", "\x1b[A");
    }
  }
  std::printf("  varnex Down in the Options menu %.2f ms, Tab in the Select Printer dialog"
              " %.2f ms\n",
              menuDown, tab);
  if (dialog) {
    PtyProgram theirs(kDialogMenu);
    double theirDown = -1, theirTab = -1;
    if (theirs.Started() && theirs.FirstFrameMs(300ms, 5s) >= 0) {
      // dialog switches the terminal's keypad to application mode, where the arrows send SS3.
      theirDown = KeyLatencyMs(theirs, "\x1bOB", "\x1bOA");
      theirTab = KeyLatencyMs(theirs, "\t", "\t");
    }
    std::printf("  dialog --menu Down %.2f ms, Tab %.2f ms\n", theirDown, theirTab);
    if (menuDown > 0 && theirDown > 0 && tab > 0 && theirTab > 0) {
      std::printf("  varnex / dialog: Down %.2f, Tab %.2f  (target <= 2: %s)\n",
                  menuDown / theirDown, tab / theirTab,
                  menuDown <= 2 * theirDown && tab <= 2 * theirTab ? "met" : "MISSED");
    }
  }

  std::printf("varnex idle with the heap view shown\n");
  {
    PtyProgram varnex({VARNEX_PATH}, dir);
    if (varnex.Started() && varnex.FirstFrameMs(300ms, 20s) >= 0) {
      varnex.BurstMs("\x1bo");
      varnex.BurstMs("h");  // Heap view
      const double before = CpuMs(varnex.Pid());
      const Clock::time_point t0 = Clock::now();
      const size_t written = varnex.Drain(10s);
      const double seconds = Ms(Clock::now() - t0) / 1000;
      const double used = CpuMs(varnex.Pid()) - before;
      std::printf("  left alone %.1f s: %.0f ms CPU (%.2f%% of one core; target <= 1%%: %s), "
                  "%zu bytes written (target 0 while the figure stays: %s)\n",
                  seconds, used, used / (seconds * 10), used <= seconds * 10 ? "met" : "MISSED",
                  written, written == 0 ? "met" : "the figure changed or MISSED");
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

int main() {
  bool dialog = HaveDialog();
  if (!dialog) std::printf("dialog is not installed (apt-get install dialog): ours only\n");

  std::printf("idle\n");
  {
    PtyProgram demo({VXDEMO_PATH});
    if (demo.Started() && demo.FirstFrameMs(300ms, 5s) >= 0) {
      double before = CpuMs(demo.Pid());
      Clock::time_point t0 = Clock::now();
      size_t written = demo.Drain(10s);
      double seconds = Ms(Clock::now() - t0) / 1000;
      double used = CpuMs(demo.Pid()) - before;
      std::printf("  vxdemo left alone %.1f s: %.0f ms CPU (%.2f%% of one core), %zu bytes written"
                  "  (target <= 100 ms: %s)\n",
                  seconds, used, used / (seconds * 10), written, used <= 100 ? "met" : "MISSED");
    }
  }

  std::printf("output\n");
  e2e::ScreenChange menuMove, dialogMove;
  if (auto s = Started({VXDEMO_PATH}, "Alt-X Exit")) {
    s->SendKeys({"M-w"});
    s->WaitForText("Cascade");
    menuMove = e2e::MeasureChange(*s, [&] { s->SendKeys({"Down"}); });
    Report("vxdemo menu move (Down)", menuMove);
    s->SendKeys({"Escape"});
    s->WaitForNoText("Cascade");
    s->SendKeys({"Escape"});
    s->WaitForText("Alt-X Exit");
    Report("vxdemo list move (Down)", e2e::MeasureChange(*s, [&] { s->SendKeys({"Down"}); }));
    // Beta's top line is row 7; its title starts near column 48.
    s->MousePress(40, 7);
    Report("vxdemo window drag step (1 cell)",
           e2e::MeasureChange(*s, [&] { s->MouseDrag(41, 7); }));
    s->MouseRelease(41, 7);
  }
  if (dialog) {
    if (auto s = Started(kDialogMenu, "Tenth item")) {
      dialogMove = e2e::MeasureChange(*s, [&] { s->SendKeys({"Down"}); });
      Report("dialog --menu move (Down)", dialogMove);
      if (menuMove.cells > 0 && dialogMove.cells > 0) {
        std::printf("  menu move bytes, vxdemo / dialog: %.2f  (target <= 1: %s)\n",
                    static_cast<double>(menuMove.bytes) / static_cast<double>(dialogMove.bytes),
                    menuMove.bytes <= dialogMove.bytes ? "met" : "MISSED");
      }
    }
  }

  std::printf("start-up to the first complete frame (median of 7)\n");
  double ours = StartupMs({VXDEMO_PATH});
  std::printf("  vxdemo %.1f ms\n", ours);
  if (dialog) {
    double theirs = StartupMs(kDialogMenu);
    std::printf("  dialog --menu %.1f ms\n", theirs);
    if (ours > 0 && theirs > 0) {
      std::printf("  vxdemo / dialog: %.2f  (target <= 2: %s)\n", ours / theirs,
                  ours <= 2 * theirs ? "met" : "MISSED");
    }
  }

  std::printf("key to the end of the output (median of 50)\n");
  VarnexLatencyAndIdle(dialog);
  return 0;
}
