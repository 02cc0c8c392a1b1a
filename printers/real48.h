// Real48: the 6-byte real that holds a font's pitch, kept as its stored bytes.
//
// Byte layout, in storage order:
//   byte 0      exponent E, biased by 129; E = 0 is the value 0 (the other bytes are ignored)
//   bytes 1..5  mantissa, least significant byte first; bit 7 of byte 5 is the sign (1 =
//               negative), the other 39 bits are the fraction F
//   value = (-1)^sign * (1 + F / 2^39) * 2^(E - 129)
// Examples: 1.0 = 81 00 00 00 00 00, 10.0 = 84 00 00 00 00 20, -2.5 = 82 00 00 00 00 A0.
//
// The bytes are copied as they are through load, store and transfer records; a double is made
// only to show the value or from a typed value.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

struct Real48 {
  std::array<uint8_t, 6> bytes{};

  double ToDouble() const;
  // The 6-byte real nearest to value; empty for a value that is not finite or lies beyond the
  // format's range. Values too small for the format become 0.
  static std::optional<Real48> FromDouble(double value);

  bool operator==(const Real48&) const = default;
};
