// Measuring helpers for the benchmarks that drive a built program: the end of a burst of output
// on a pseudo-terminal, and the bytes a step writes to a tmux session's piped output against the
// cells it changes on the screen.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace e2e {

using BenchClock = std::chrono::steady_clock;

inline double Ms(BenchClock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Reads fd until nothing came for quiet (or deadline passed); the time from `from` to the last
// byte read, or a negative time when nothing came.
inline double BurstEndMs(int fd, BenchClock::time_point from, BenchClock::duration quiet,
                         BenchClock::time_point deadline) {
  BenchClock::time_point last{};
  const int quietMs =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(quiet).count());
  while (BenchClock::now() < deadline) {
    struct pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, quietMs) <= 0) {
      if (last != BenchClock::time_point{}) break;
      continue;
    }
    char buf[8192];
    if (read(fd, buf, sizeof buf) <= 0) break;
    last = BenchClock::now();
  }
  return last == BenchClock::time_point{} ? -1 : Ms(last - from);
}

// The size of the session's piped output file once it has not grown for 300 ms.
inline size_t SettledSize(TmuxSession& s, const std::string& name = "out") {
  size_t size = s.ReadFile(name).size();
  for (int stable = 0; stable < 10;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const size_t now = s.ReadFile(name).size();
    stable = now == size ? stable + 1 : 0;
    size = now;
  }
  return size;
}

// What one step wrote to the piped output "out", and what it changed on the screen.
struct ScreenChange {
  size_t bytes = 0;      // written for the step
  int cells = 0;         // cells that differ afterwards
  size_t cellBytes = 0;  // the changed cells' own characters, in bytes
};

// Runs action and measures it once the output has settled before and after.
inline ScreenChange MeasureChange(TmuxSession& s, const std::function<void()>& action) {
  const size_t before = SettledSize(s);
  const std::vector<std::vector<StyledCell>> screenBefore = s.Cells();
  action();
  const size_t after = SettledSize(s);
  const std::vector<std::vector<StyledCell>> screenAfter = s.Cells();
  ScreenChange change;
  change.bytes = after - before;
  for (size_t y = 0; y < screenBefore.size(); ++y) {
    for (size_t x = 0; x < screenBefore[y].size(); ++x) {
      if (screenBefore[y][x] == screenAfter[y][x]) continue;
      ++change.cells;
      change.cellBytes += screenAfter[y][x].text.size();
    }
  }
  return change;
}

}  // namespace e2e
