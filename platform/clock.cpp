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

// 18.2 ticks a second = 182 ticks per 10^10 ns, counted in steps of 10^7 ns.
constexpr uint64_t kStepNs = 10000000u;
constexpr uint64_t kTicksPerThousandSteps = 182u;

uint64_t TicksAfter(uint64_t ns) { return ns / kStepNs * kTicksPerThousandSteps / 1000u; }

// Nanoseconds since the first use. The start is read first: on the first call it is taken then,
// and must not be later than the time it is subtracted from.
uint64_t ElapsedNs() {
  const uint64_t start = StartNs();
  return MonotonicNs() - start;
}

}  // namespace

uint32_t Ticks() {
  if (Source()) return Source()();
  return static_cast<uint32_t>(TicksAfter(ElapsedNs()));
}

uint64_t MonotonicMs() { return MonotonicNs() / 1000000u; }

void SetTickSource(std::function<uint32_t()> source) { Source() = std::move(source); }

uint32_t MsToTicks(uint64_t ms) { return static_cast<uint32_t>((ms * 182u + 9999u) / 10000u); }

uint64_t TicksToMs(uint32_t ticks) { return (static_cast<uint64_t>(ticks) * 10000u + 181u) / 182u; }

uint64_t MsUntilTick(uint32_t tick) {
  if (Source()) {
    const int32_t ahead = static_cast<int32_t>(tick - Source()());
    return ahead > 0 ? TicksToMs(static_cast<uint32_t>(ahead)) : 0;
  }
  const uint64_t now = ElapsedNs();
  const uint64_t ticksNow = TicksAfter(now);
  const int32_t ahead = static_cast<int32_t>(tick - static_cast<uint32_t>(ticksNow));
  if (ahead <= 0) return 0;
  // The count reaches n at the first whole step s with s * 182 / 1000 >= n.
  const uint64_t target = ticksNow + static_cast<uint64_t>(ahead);
  const uint64_t at = (target * 1000u + kTicksPerThousandSteps - 1) / kTicksPerThousandSteps * kStepNs;
  return (at - now + 999999u) / 1000000u;
}

}  // namespace platform
