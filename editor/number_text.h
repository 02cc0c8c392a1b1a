// The text form of a font's pitch in the number input line: the grammar of a typed number and
// the text shown for a stored 6-byte real (real48.h).
//
// Grammar: leading blanks, an optional sign, digits with an optional decimal point and fraction
// (at least one digit in all), an optional exponent (E or e and a signed integer); nothing may
// follow, not even a blank. The point is always ".", whatever the locale. A number whose
// magnitude lies above the largest 6-byte real (about 1.7E+38) is too large; one below the
// smallest becomes 0.
//
// Shown text: two decimals ("10.00", "0.50", the last one rounded). A value whose two-decimal
// text is longer than the width shows one decimal, then none, then the exponent form with as
// many digits as fit ("1.2E+07", "-1E+07"): never more characters than the width, for
// every width of at least 6. The last digit is rounded from the exact stored value, an exact
// half away from zero: 0.125 shows "0.13", -0.125 "-0.13"; 0.145, stored a little below the
// half, "0.14".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "printers/real48.h"

enum class TNumberKind { kNumber, kNotANumber, kTooLarge };

struct TParsedNumber {
  TNumberKind Kind = TNumberKind::kNotANumber;
  Real48 Value;  // the nearest 6-byte real for kNumber, 0 otherwise
};

TParsedNumber ParseNumber(std::string_view text);

std::string FormatNumber(const Real48& value, size_t width);
