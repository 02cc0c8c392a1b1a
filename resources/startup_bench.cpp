// Start-up time of varnex on the sample database to its first complete frame on a
// pseudo-terminal, measured side by side in one run with `dialog --menu` of 3 items started the
// same way, and with the floor of any such start: fork, exec and one write on a pseudo-terminal
// (echo). Also the size of the resource set.
//
// Each start is on a fresh 80 x 25 pseudo-terminal in a scratch directory holding a copy of the
// sample database, and is timed until the last text of its first frame has arrived: the Select
// Printer hint's "from the list" for varnex, the "Cancel" button for dialog, the echoed word for
// echo. The program is then ended. Five rounds of alternating starts each give the medians of
// the three and their ratios, so a ratio is always measured side by side.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/objects/scratch_dir_testing.h"

namespace {

using Clock = std::chrono::steady_clock;

struct TStart {
  std::vector<std::string> argv;
  std::string marker;  // the last text of the first frame
};

// Milliseconds from the start of the program in dir to its marker in the output; a negative
// value when it did not come within the time limit.
double TimeToFrame(const TStart& program, const std::string& dir) {
  struct winsize size = {};
  size.ws_col = 80;
  size.ws_row = 25;
  int master = -1;
  const Clock::time_point start = Clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return -1;
  if (pid == 0) {
    ::setenv("TERM", "xterm-256color", 1);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    std::vector<char*> args;
    for (const std::string& a : program.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  std::string seen;
  double ms = -1;
  const Clock::time_point limit = start + std::chrono::seconds(10);
  while (Clock::now() < limit) {
    struct pollfd p = {master, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<size_t>(n));
    if (seen.find(program.marker) != std::string::npos) {
      ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
  }
  ::kill(pid, SIGTERM);
  // Drain until the program has gone, so it never blocks on a full pseudo-terminal.
  for (;;) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) break;
    char buf[4096];
    struct pollfd p = {master, POLLIN, 0};
    if (::poll(&p, 1, 20) > 0 && ::read(master, buf, sizeof buf) <= 0) {
      ::waitpid(pid, &status, 0);
      break;
    }
  }
  ::close(master);
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main() {
  constexpr int kRounds = 5;
  constexpr int kRunsPerRound = 11;
  const TStart varnex{{VARNEX_PATH}, "from the list"};
  const TStart dialog{{"dialog", "--menu", "Choose a printer", "15", "40", "3", "1", "Epson", "2", "HP", "3", "IBM"},
                      "Cancel"};
  const TStart floor{{"echo", "started"}, "started"};
  if (std::system("command -v dialog >/dev/null 2>&1") != 0) {
    std::fprintf(stderr, "startup_bench: dialog is not installed (apt-get install dialog)\n");
    return 1;
  }
  ScratchDir scratch;
  std::error_code copied;
  std::filesystem::copy_file(VARNEX_SAMPLE, scratch.File("PRINTER.RES"), copied);
  if (copied) {
    std::fprintf(stderr, "startup_bench: cannot copy the sample database: %s\n", copied.message().c_str());
    return 1;
  }
  const std::string dir = scratch.Path().string();
  std::printf("start-up to the first complete frame, sample database, 80 x 25 pseudo-terminal;\n"
              "%d rounds, each the medians of %d alternating starts:\n",
              kRounds, kRunsPerRound);
  double worst = 0;
  for (int round = 1; round <= kRounds; ++round) {
    std::vector<double> varnexMs, dialogMs, floorMs;
    for (int i = 0; i < kRunsPerRound; ++i) {
      const double v = TimeToFrame(varnex, dir);
      const double d = TimeToFrame(dialog, dir);
      const double f = TimeToFrame(floor, dir);
      if (v < 0 || d < 0 || f < 0) {
        std::fprintf(stderr, "startup_bench: no first frame (varnex %.1f ms, dialog %.1f ms, echo %.1f ms)\n", v,
                     d, f);
        return 1;
      }
      varnexMs.push_back(v);
      dialogMs.push_back(d);
      floorMs.push_back(f);
    }
    const double v = Median(varnexMs), d = Median(dialogMs), f = Median(floorMs);
    worst = std::max(worst, v / d);
    std::printf("  round %d: varnex %6.2f ms  dialog --menu %6.2f ms  fork+exec+write %6.2f ms  "
                "varnex/dialog %.2f  varnex/floor %.2f\n",
                round, v, d, f, v / d, f > 0 ? v / f : 0);
  }
  std::printf("  worst varnex/dialog of the rounds: %.2f (target at most 0.8)\n", worst);
  struct stat set = {};
  ::stat(VARNEX_RESOURCE_SET, &set);
  std::printf("resource set: %lld bytes\n", static_cast<long long>(set.st_size));
  return 0;
}
