/*
 * Checks upper-casing over all 256 byte values, and also the trimming functions of
 * platform/strings.h.
 */
#include "platform/country.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/strings.h"

namespace platform {
namespace {

TEST(Country, UpperCaseOfEveryByte) {
  // The CP437 letters at 80h and above whose upper case CP437 also has.
  const std::map<uint8_t, uint8_t> accented = {
      {0x87, 0x80}, {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},
      {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}, {0xE5, 0xE4}, {0xED, 0xE8},
  };
  // The expected value starts as the byte itself, so bytes that must not change are checked as
  // well.
  for (int b = 0; b < 256; ++b) {
    uint8_t want = static_cast<uint8_t>(b);
    if (b >= 'a' && b <= 'z') want = static_cast<uint8_t>(b - 32);
    if (auto it = accented.find(static_cast<uint8_t>(b)); it != accented.end()) want = it->second;
    EXPECT_EQ(static_cast<uint8_t>(NatUpCase(static_cast<char>(b))), want) << std::hex << b;
  }
  EXPECT_EQ(NatUpperCase("esc (s1p \x87\x94\xE1"), "ESC (S1P \x80\x99\xE1");
}

// Each function trims one end only and leaves the character alone inside the text. The strings
// with NUL bytes are built with explicit lengths, because a plain literal would end at its first
// NUL.
TEST(Strings, Trims) {
  const struct {
    std::string s;
    char ch;
    std::string left, right;
  } cases[] = {
      {"  ab c  ", ' ', "ab c  ", "  ab c"},
      {"", ' ', "", ""},
      {"    ", ' ', "", ""},
      {"xxaxx", 'x', "axx", "xxa"},
      {"abc", ' ', "abc", "abc"},
      {std::string("\0a\0", 3), '\0', std::string("a\0", 2), std::string("\0a", 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimLeft(c.s, c.ch), c.left) << c.s;
    EXPECT_EQ(TrimRight(c.s, c.ch), c.right) << c.s;
  }
}

}  // namespace
}  // namespace platform
