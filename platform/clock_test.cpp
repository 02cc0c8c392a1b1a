/*
 * Checks tick counting, the unit conversions and the waits built on them. Two tests sleep on the
 * real monotonic clock and so allow a tolerance; others install a source reading a local variable,
 * which makes the expected numbers exact. That source is process-wide and refers to the local, so
 * it is removed before the test returns.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace platform {
namespace {

TEST(Clock, TicksCountEighteenPointTwoASecond) {
  const uint32_t t0 = Ticks();
  const uint64_t m0 = MonotonicMs();
  usleep(300000);
  const uint32_t t1 = Ticks();
  const uint64_t m1 = MonotonicMs();
  const double expected = static_cast<double>(m1 - m0) * kTicksPerSecond / 1000.0;
  // Both counts are cut down to whole ticks, so their difference can be off by almost one; the
  // rest of the margin covers time passing between the paired reads.
  EXPECT_NEAR(static_cast<double>(t1 - t0), expected, 1.5);
}

TEST(Clock, ConversionsRoundUp) {
  const struct {
    uint64_t ms;
    // One tick is 10000 in units of ms * 182: 54 ms gives 9828 and fits in one, 55 ms gives 10010
    // and needs two.
    uint32_t ticks;
  } toTicks[] = {{0, 0}, {1, 1}, {54, 1}, {55, 2}, {1000, 19}, {300000, 5460}};
  for (const auto& c : toTicks) EXPECT_EQ(MsToTicks(c.ms), c.ticks) << c.ms;
  const struct {
    uint32_t ticks;
    uint64_t ms;
  } toMs[] = {{0, 0}, {1, 55}, {18, 990}, {182, 10000}};
  for (const auto& c : toMs) EXPECT_EQ(TicksToMs(c.ticks), c.ms) << c.ticks;
}

TEST(Clock, AWaitUntilATickNeverEndsBeforeIt) {
  // Each wait starts somewhere inside a tick and must end in the tick asked for, not later.
  for (int i = 0; i < 8; ++i) {
    const uint32_t next = Ticks() + 1 + static_cast<uint32_t>(i % 2);
    const uint64_t ms = MsUntilTick(next);
    usleep(static_cast<useconds_t>(ms * 1000));
    const uint32_t now = Ticks();
    EXPECT_GE(static_cast<int32_t>(now - next), 0) << "woke early after " << ms << " ms";
    EXPECT_LE(static_cast<int32_t>(now - next), 1) << "woke a tick late after " << ms << " ms";
    usleep(static_cast<useconds_t>(i * 7000));  // start the next wait elsewhere in a tick
  }
  EXPECT_EQ(MsUntilTick(Ticks()), 0u);
  EXPECT_EQ(MsUntilTick(Ticks() - 5), 0u) << "a tick passed is due at once";
}

TEST(Clock, AWaitUntilATickOnATestClockCountsTheTicksToGo) {
  uint32_t now = 0xFFFFFFF0u;
  SetTickSource([&] { return now; });
  const struct {
    uint32_t tick;
    // The last case crosses the wrap: from FFFFFFF0h to 2 is 18 ticks ahead.
    uint64_t ms;
  } cases[] = {{0xFFFFFFF0u, 0}, {0xFFFFFFEFu, 0}, {0xFFFFFFF1u, 55}, {0x00000002u, TicksToMs(18)}};
  for (const auto& c : cases) EXPECT_EQ(MsUntilTick(c.tick), c.ms) << std::hex << c.tick;
  SetTickSource(nullptr);
}

TEST(Clock, TestsCanSetTheTime) {
  uint32_t now = 42;
  SetTickSource([&] { return now; });
  EXPECT_EQ(Ticks(), 42u);
  now = 0xFFFFFFFFu;
  EXPECT_EQ(Ticks(), 0xFFFFFFFFu);
  SetTickSource(nullptr);
  const uint32_t real = Ticks();
  EXPECT_LT(real, 0xFFFFFFF0u);  // the monotonic count since start-up, not the test's value
}

}  // namespace
}  // namespace platform
