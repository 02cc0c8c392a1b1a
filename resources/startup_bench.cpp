// The cost of a fresh varnex on the sample database, measured side by side in one run with
// `dialog --menu` of 3 items started the same way; prints figures and ratios, asserts nothing.
//
// - Start-up to the first complete frame on an 80 x 25 pseudo-terminal, against dialog and
//   against the floor of any such start: fork, exec and one write (echo). Each program is timed
//   until the last text of its first frame has arrived: the Select Printer hint's "from the
//   list" for varnex, the "Cancel" button for dialog, the echoed word for echo. Five rounds of
//   alternating starts each give the medians and their ratios.
// - Wake-ups while idle: the voluntary context switches over 10 s without input after the first
//   frame, of varnex with the Select Printer window, of varnex with the heap view shown too, and
//   of dialog.
// - The size of the resource set.
//
// Every program runs in a scratch directory holding a copy of the sample database.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "framework/objects/scratch_dir_testing.h"
#include "platform/pty_program_testing.h"

namespace {

using Clock = std::chrono::steady_clock;

struct TStart {
  std::vector<std::string> argv;
  std::string marker;  // the last text of the first frame
};

// Milliseconds from the start of p to marker in its output; negative when it did not come within
// 10 s.
double MsToFrame(TPtyProgram& p, const std::string& marker) {
  std::string seen;
  const Clock::time_point limit = p.start + std::chrono::seconds(10);
  while (p.pid > 0 && Clock::now() < limit) {
    struct pollfd ready = {p.master, POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::read(p.master, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<size_t>(n));
    if (seen.find(marker) != std::string::npos) {
      return std::chrono::duration<double, std::milli>(Clock::now() - p.start).count();
    }
  }
  return -1;
}

double MsToFrame(const TStart& program, const std::string& dir) {
  TPtyProgram p(program.argv, dir);
  return MsToFrame(p, program.marker);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The wake-ups of program over 10 s of quiet after its first frame and the keys given.
long WakeUps(const TStart& program, const std::string& dir, std::string_view keys = {}) {
  TPtyProgram run(program.argv, dir);
  if (MsToFrame(run, program.marker) < 0) return -1;
  for (const char key : keys) {
    run.Send(std::string_view(&key, 1));
    run.Drain(200);
  }
  run.Drain(300);
  const long before = run.Status("voluntary_ctxt_switches:");
  std::this_thread::sleep_for(std::chrono::seconds(10));
  return run.Status("voluntary_ctxt_switches:") - before;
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
      const double v = MsToFrame(varnex, dir);
      const double d = MsToFrame(dialog, dir);
      const double f = MsToFrame(floor, dir);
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

  std::printf("wake-ups over 10 s idle after the first frame (voluntary context switches):\n");
  // Alt-O opens the Options menu, h its Heap view item.
  const long plain = WakeUps(varnex, dir);
  const long heap = WakeUps(varnex, dir, "\x1bo" "h");
  const long anchor = WakeUps(dialog, dir);
  std::printf("  varnex, Select Printer %5ld   varnex, heap view shown %5ld   dialog --menu %5ld"
              "   (target 0, as dialog)\n",
              plain, heap, anchor);

  struct stat set = {};
  ::stat(VARNEX_RESOURCE_SET, &set);
  std::printf("resource set: %lld bytes\n", static_cast<long long>(set.st_size));
  return 0;
}
