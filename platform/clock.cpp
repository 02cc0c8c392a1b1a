// Tick counter over CLOCK_MONOTONIC: ticks = elapsed ns * 18.2 / 1e9, counted from the first use.
#include "platform/clock.h"

#include <time.h>

#include <utility>

namespace platform {
namespace {

uint64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t StartNs() {
  static const uint64_t start = MonotonicNs();
  return start;
}

std::function<uint32_t()>& Source() {
  static std::function<uint32_t()> source;
  return source;
}

}  // namespace

uint32_t Ticks() {
  if (Source()) return Source()();
  // 18.2 ticks a second = 182 ticks per 10^10 ns. The start is read first: on the first call it
  // is taken then, and must not be later than the time it is subtracted from.
  const uint64_t start = StartNs();
  return static_cast<uint32_t>((MonotonicNs() - start) / 10000000u * 182u / 1000u);
}

uint64_t MonotonicMs() { return MonotonicNs() / 1000000u; }

void SetTickSource(std::function<uint32_t()> source) { Source() = std::move(source); }

uint32_t MsToTicks(uint64_t ms) { return static_cast<uint32_t>((ms * 182u + 9999u) / 10000u); }

uint64_t TicksToMs(uint32_t ticks) { return (static_cast<uint64_t>(ticks) * 10000u + 181u) / 182u; }

}  // namespace platform
