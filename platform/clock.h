// The tick counter: a monotonic clock counted in ticks of 1/18.2 s, the rate of the PC's timer
// tick. It starts near 0 when the program starts and wraps after 2^32 ticks (7.5 years);
// differences of ticks are meaningful, absolute values are not.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

inline constexpr double kTicksPerSecond = 18.2;

// The current tick count.
uint32_t Ticks();

// Milliseconds from the monotonic clock (the same clock Ticks counts), for short timeouts.
uint64_t MonotonicMs();

// Replaces the source of Ticks(), so that tests decide what time it is; an empty function
// brings back the monotonic clock.
void SetTickSource(std::function<uint32_t()> source);

// Whole ticks in a number of milliseconds, rounded up (a timeout of 1 ms waits a tick); and the
// milliseconds a number of ticks lasts, rounded up.
uint32_t MsToTicks(uint64_t ms);
uint64_t TicksToMs(uint32_t ticks);

// Milliseconds, rounded up, from now until Ticks() reaches tick (0 when it has: ticks less than
// 2^31 behind count as reached). On the monotonic clock this is the time to that tick's start,
// so a wait of that long never ends before it; with a test's source it is TicksToMs of the
// ticks still to go.
uint64_t MsUntilTick(uint32_t tick);

}  // namespace platform
