// FormatStr conversions, flags, widths, argument jumps and mismatched or missing arguments.
#include "framework/objects/format_str.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs a table of formats, arguments and expected texts through FormatStr and names the format of
// any row that fails.
TEST(FormatStr, Conversions) {
  struct Case {
    const char* format;
    // In the first row "%c" takes 65 as "A", "%0#" goes back to it, and "%3d" prints it as " 65".
    // In the last row the width stops at 255, so 254 blanks precede the "1".
    std::vector<TFormatArg> args;
    std::string expected;
  } cases[] = {
      {"  Char: %c Decimal: %0#%3d Hex: %0#%02x  ", {65}, "  Char: A Decimal:  65 Hex: 41  "},
      {"Stream Register Error for %5d !", {20050}, "Stream Register Error for 20050 !"},
      {"%5d|%-5d|%05d", {-42, -42, -42}, "  -42|-42  |-0042"},
      {"%d %d", {0, -2147483647 - 1}, "0 -2147483648"},
      {"%x %4x %04x %x", {255, 10, 10, -1}, "FF    A 000A FFFFFFFF"},
      {"Cannot find file (%s).", {"PRINTER.RES"}, "Cannot find file (PRINTER.RES)."},
      {"[%6s][%-6s]", {"ab", "ab"}, "[    ab][ab    ]"},
      {"%s has been modified ! Save ?", {std::string("A.TXT")}, "A.TXT has been modified ! Save ?"},
      {"%1#%s %0#%s", {"first", "second"}, "second first"},
      {"100%% %q %", {}, "100% %q %"},
      {"%s|%d|%c|%s", {7, "text", "xy"}, "7|0|x|"},
      {"%3c.", {'z'}, "  z."},
      {"%999999d", {1}, std::string(254, ' ') + "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatStr(c.format, c.args), c.expected) << c.format;
}

}  // namespace
