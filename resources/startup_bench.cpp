// Start-up time of varnex to its first complete frame on a pseudo-terminal, measured side by side
// with `dialog --menu` started the same way in the same run, and the size of the resource set.
//
// Each run starts the program on a fresh 80 x 25 pseudo-terminal and reads what it writes until
// the last text of its first frame has arrived: the status line's "Menu" for varnex, the
// "Cancel" button for dialog. The program is then ended. Runs of the two alternate; the medians
// and their ratio are printed.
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
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from the start of argv to marker in its output; a negative value when it did not
// come within the time limit.
double TimeToFrame(const std::vector<std::string>& argv, const std::string& marker) {
  struct winsize size = {};
  size.ws_col = 80;
  size.ws_row = 25;
  int master = -1;
  const Clock::time_point start = Clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return -1;
  if (pid == 0) {
    ::setenv("TERM", "xterm-256color", 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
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
    if (seen.find(marker) != std::string::npos) {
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
  const int kRuns = 21;
  const std::vector<std::string> varnex = {VARNEX_PATH};
  const std::vector<std::string> dialog = {"dialog", "--menu", "Choose a printer", "15", "40",
                                           "4",      "1",      "Epson",            "2",  "HP",
                                           "3",      "IBM",    "4",                "Other"};
  if (std::system("command -v dialog >/dev/null 2>&1") != 0) {
    std::fprintf(stderr, "startup_bench: dialog is not installed (apt-get install dialog)\n");
    return 1;
  }
  std::vector<double> varnexMs, dialogMs;
  for (int i = 0; i < kRuns; ++i) {
    const double v = TimeToFrame(varnex, "Menu");
    const double d = TimeToFrame(dialog, "Cancel");
    if (v < 0 || d < 0) {
      std::fprintf(stderr, "startup_bench: no first frame (varnex %.1f ms, dialog %.1f ms)\n", v, d);
      return 1;
    }
    varnexMs.push_back(v);
    dialogMs.push_back(d);
  }
  const double v = Median(varnexMs);
  const double d = Median(dialogMs);
  struct stat set = {};
  ::stat(VARNEX_RESOURCE_SET, &set);
  std::printf("start-up to the first frame, median of %d runs on a pseudo-terminal:\n", kRuns);
  std::printf("  varnex          %8.2f ms\n", v);
  std::printf("  dialog --menu   %8.2f ms\n", d);
  std::printf("  ratio varnex / dialog: %.2f (target at most 2)\n", v / d);
  std::printf("resource set: %lld bytes\n", static_cast<long long>(set.st_size));
  return 0;
}
