#include "printers/real48.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Real48 R(std::array<uint8_t, 6> bytes) { return Real48{bytes}; }

TEST(Real48, ConvertsTheDocumentedExamples) {
  const struct {
    double value;
    Real48 real;
  } cases[] = {
      {1.0, R({0x81, 0, 0, 0, 0, 0})},
      {10.0, R({0x84, 0, 0, 0, 0, 0x20})},
      {-2.5, R({0x82, 0, 0, 0, 0, 0xA0})},
      {0.0, R({0, 0, 0, 0, 0, 0})},
      {0.5, R({0x80, 0, 0, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Real48::FromDouble(c.value), c.real) << c.value;
    EXPECT_EQ(c.real.ToDouble(), c.value);
  }
}

TEST(Real48, ZeroExponentIsZeroWhateverTheMantissa) {
  EXPECT_EQ(R({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).ToDouble(), 0.0);
}

TEST(Real48, RoundsToTheNearest39BitFraction) {
  // 16.67 is not exact in either format; the nearest 6-byte real is within half a unit of
  // its last place, 2^-35 at this exponent.
  const Real48 pitch = *Real48::FromDouble(16.67);
  EXPECT_EQ(pitch.bytes[0], 0x85);
  EXPECT_LE(std::fabs(pitch.ToDouble() - 16.67), std::ldexp(1.0, 4 - 39 - 1));
  // A fraction of all ones rounds up into the next exponent.
  const double justBelowTwo = 2.0 - std::ldexp(1.0, -45);
  EXPECT_EQ(Real48::FromDouble(justBelowTwo), R({0x82, 0, 0, 0, 0, 0}));
}

TEST(Real48, RefusesValuesOutsideTheRange) {
  EXPECT_FALSE(Real48::FromDouble(INFINITY));
  EXPECT_FALSE(Real48::FromDouble(NAN));
  EXPECT_FALSE(Real48::FromDouble(std::ldexp(1.0, 127)));
  EXPECT_EQ(Real48::FromDouble(std::ldexp(1.0, 126)), R({0xFF, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Real48::FromDouble(std::ldexp(1.0, -130)), R({0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Real48::FromDouble(std::ldexp(1.0, -128)), R({1, 0, 0, 0, 0, 0}));
}

}  // namespace
