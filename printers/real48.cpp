// Conversion of the 6-byte real to and from double.
#include "printers/real48.h"

#include <bit>
#include <cmath>

namespace {
// An exponent byte of 129 stands for 2 to the power 0, so 1.0 has 0x81 there.
constexpr int kBias = 129;
constexpr int kFractionBits = 39;
}  // namespace

// Bytes 1 to 5 hold the fraction, lowest first, with the sign in the top bit of byte 5. For 84 00
// 00 00 00 20 the fraction is 0.25 and the exponent 132 - 129 = 3, giving 1.25 * 8 = 10.
double Real48::ToDouble() const {
  // A zero exponent byte means zero, whatever the other bytes hold.
  if (bytes[0] == 0) return 0.0;
  uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  const bool negative = (fraction >> kFractionBits) & 1;
  fraction &= (uint64_t{1} << kFractionBits) - 1;
  const double magnitude =
      std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -kFractionBits), bytes[0] - kBias);
  return negative ? -magnitude : magnitude;
}

std::optional<Real48> Real48::FromDouble(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  Real48 real;
  if (value == 0.0) return real;
  const auto bits = std::bit_cast<uint64_t>(value);
  const bool negative = bits >> 63;
  const int doubleExponent = static_cast<int>((bits >> 52) & 0x7FF);
  if (doubleExponent == 0) return real;  // subnormal doubles lie far below the format's range
  int exponent = doubleExponent - 1023 + kBias;
  // Round the 52 fraction bits to 39, halfway cases to even.
  const uint64_t fraction52 = bits & ((uint64_t{1} << 52) - 1);
  constexpr int kDropped = 52 - kFractionBits;
  uint64_t fraction = fraction52 >> kDropped;
  const uint64_t rest = fraction52 & ((uint64_t{1} << kDropped) - 1);
  const uint64_t half = uint64_t{1} << (kDropped - 1);
  if (rest > half || (rest == half && (fraction & 1))) ++fraction;
  // Rounding up a fraction of all ones carries into bit 39, the sign's place; the value becomes
  // the next power of two.
  if (fraction >> kFractionBits) {
    fraction = 0;
    ++exponent;
  }
  if (exponent < 1) return real;
  // Tested after rounding, because the carry can lift 255 to 256.
  if (exponent > 255) return std::nullopt;
  real.bytes[0] = static_cast<uint8_t>(exponent);
  if (negative) fraction |= uint64_t{1} << kFractionBits;
  for (int i = 1; i <= 5; ++i) {
    real.bytes[i] = static_cast<uint8_t>(fraction);
    fraction >>= 8;
  }
  return real;
}
