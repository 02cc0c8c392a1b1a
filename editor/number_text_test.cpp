// The number grammar of the pitch line and the texts it shows.
#include "editor/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Drives the parser and the formatter from tables of texts and values, comparing results as 6-byte
// reals, not as doubles. Expected values pass through this helper, so they carry the same rounding
// as the code under test. It dereferences the conversion unchecked, so a value must lie within the
// 6-byte range.
Real48 Of(double v) { return *Real48::FromDouble(v); }

TEST(NumberText, GrammarAcceptsNumbersAndNothingAfterThem) {
  const struct {
    const char* text;
    TNumberKind kind;
    double value;
  } cases[] = {
      {"10", TNumberKind::kNumber, 10},
      {" 12", TNumberKind::kNumber, 12},
      {"   -2.5", TNumberKind::kNumber, -2.5},
      {"+17.5", TNumberKind::kNumber, 17.5},
      {"12.", TNumberKind::kNumber, 12},
      {".5", TNumberKind::kNumber, 0.5},
      {"1e3", TNumberKind::kNumber, 1000},
      {"1.5E-2", TNumberKind::kNumber, 0.015},
      {"2e+1", TNumberKind::kNumber, 20},
      {"0", TNumberKind::kNumber, 0},
      {"-0", TNumberKind::kNumber, 0},
      {"0e999999", TNumberKind::kNumber, 0},
      {"1e-40", TNumberKind::kNumber, 0},
      {"1e-99999", TNumberKind::kNumber, 0},
      {"1.7e38", TNumberKind::kNumber, 1.7e38},
      {"-1.7e38", TNumberKind::kNumber, -1.7e38},
      {"1e39", TNumberKind::kTooLarge, 0},
      {"-1e39", TNumberKind::kTooLarge, 0},
      {"1e400", TNumberKind::kTooLarge, 0},
      {"0.0001e99999", TNumberKind::kTooLarge, 0},
      {"", TNumberKind::kNotANumber, 0},
      {"   ", TNumberKind::kNotANumber, 0},
      {"12 ", TNumberKind::kNotANumber, 0},
      {"1,5", TNumberKind::kNotANumber, 0},
      {"abc", TNumberKind::kNotANumber, 0},
      {"12a", TNumberKind::kNotANumber, 0},
      {".", TNumberKind::kNotANumber, 0},
      {"-", TNumberKind::kNotANumber, 0},
      {"+-1", TNumberKind::kNotANumber, 0},
      {"1e", TNumberKind::kNotANumber, 0},
      {"1e+", TNumberKind::kNotANumber, 0},
      {"e5", TNumberKind::kNotANumber, 0},
      {"0x10", TNumberKind::kNotANumber, 0},
      {"inf", TNumberKind::kNotANumber, 0},
      {"nan", TNumberKind::kNotANumber, 0},
      {"1 e5", TNumberKind::kNotANumber, 0},
  };
  // The rows reach different exits of ParseNumber. "0e999999" is 0 because an all-zero mantissa is
  // settled before the exponent counts; "0.0001e99999" has order -4 + 99999 = 99995, above the cut
  // at 400; "1e400" has order exactly 400, passes that cut and is refused when the double
  // conversion overflows; "1e39" fits a double but not a 6-byte real.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const TParsedNumber n = ParseNumber(c.text);
    EXPECT_EQ(n.Kind, c.kind);
    if (c.kind != TNumberKind::kNumber) continue;
    EXPECT_EQ(n.Value, Of(c.value));
  }
}

TEST(NumberText, TypedValuesReadBackExactly) {
  EXPECT_EQ(ParseNumber("17.5").Value.ToDouble(), 17.5);
  // 10 is 1.25 * 2^3: the first byte is the exponent 129 + 3 = 0x84, and the last holds the
  // fraction .25 as 0x20, its top bit clear for a positive sign.
  EXPECT_EQ(ParseNumber("10").Value.bytes, (std::array<uint8_t, 6>{0x84, 0, 0, 0, 0, 0x20}));
  // The largest 6-byte real, (2 - 2^-39) * 2^126, is taken; what rounds beyond it is not.
  const double largest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
  EXPECT_EQ(ParseNumber("1.7014118346e38").Kind, TNumberKind::kNumber);
  // This is just above 2^127, about 1.70141183460e38, so no rounding can bring it back into range.
  EXPECT_EQ(ParseNumber("1.70141183461e38").Kind, TNumberKind::kTooLarge);
  EXPECT_LT(1.7014118346e38, largest);
}

TEST(NumberText, ShownWithTwoDecimalsWithinTheWidth) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {10, "10.00"},
      {0.5, "0.50"},
      {12.346, "12.35"},
      {0, "0.00"},
      {-2.5, "-2.50"},
      {120.0 / 7, "17.14"},
      {0.001, "0.00"},
      {9999.99, "9999.99"},
      {-999.99, "-999.99"},
      {10000, "10000.0"},
      {-1000, "-1000.0"},
      {123456.78, "123457"},
      {1234567, "1234567"},
      {-123456, "-123456"},
      {12345678, "1.2E+07"},
      {-1234567, "-1E+06"},
      {1.7e38, "1.7E+38"},
      {-1.7e38, "-2E+38"},
      // The last digit is rounded from the exact stored value: an exact half away from zero,
      // at every number of digits shown.
      {0.125, "0.13"},
      {17.125, "17.13"},
      {-0.125, "-0.13"},
      {0.375, "0.38"},
      {10000.25, "10000.3"},
      {-1000.25, "-1000.3"},
      {123456.5, "123457"},
      {-123456.5, "-123457"},
      {12500000, "1.3E+07"},
      // Not halves once stored: 0.145 lies a little below its half, 0.115 a little above.
      {0.145, "0.14"},
      {0.115, "0.12"},
      {9.999, "10.00"},
      {-9.995, "-9.99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string text = FormatNumber(Of(c.value), 7);
    EXPECT_EQ(text, c.text);
    EXPECT_LE(text.size(), 7u);
    // Whatever is shown is a number of the grammar (rounded, it may lie beyond the format).
    EXPECT_NE(ParseNumber(text).Kind, TNumberKind::kNotANumber);
  }
}

}  // namespace
