/*
 * Checks the CP437 mapping and the UTF-8 coder against each other and against fixed samples. Round
 * trips show that the two directions agree, and the literal tables pin the actual values, which a
 * matching error in both directions would otherwise hide. The decoder gets its own table of
 * malformed and cut-off input, then a sweep over encoded codepoints.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The loops start at 1 because 00h shows as a blank, the glyph of 20h, so it cannot map back to
// itself.
TEST(Cp437, EveryByteHasAGlyphThatMapsBack) {
  for (int b = 1; b < 256; ++b) {
    const char32_t c = Cp437ToUnicode(static_cast<uint8_t>(b));
    EXPECT_EQ(UnicodeToCp437(c), b) << std::hex << b;
    std::string utf8;
    AppendUtf8(utf8, c);
    EXPECT_EQ(Cp437Utf8(static_cast<uint8_t>(b)), utf8);
  }
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
  // Byte by byte, whatever runs the bytes come in.
  const std::string mixed = std::string("\0AB", 3) + all + "C" + all;
  std::string forms;
  for (const char ch : mixed) forms += Cp437Utf8(static_cast<uint8_t>(ch));
  EXPECT_EQ(Cp437ToUtf8(mixed), forms);
  EXPECT_EQ(Cp437Utf8(0), " ");  // NUL shows as a blank
}

TEST(Cp437, KnownGlyphs) {
  const struct {
    uint8_t ch;
    const char* utf8;
  } cases[] = {
      {0x01, "☺"}, {0x03, "♥"}, {0x10, "►"}, {0x18, "↑"}, {0x1A, "→"}, {0x1F, "▼"},
      {0x41, "A"}, {0x7F, "⌂"}, {0x80, "Ç"}, {0x9B, "¢"}, {0xA4, "ñ"}, {0xB1, "▒"},
      {0xB3, "│"}, {0xC4, "─"}, {0xC9, "╔"}, {0xCD, "═"}, {0xD9, "┘"}, {0xDB, "█"},
      {0xE1, "ß"}, {0xE4, "Σ"}, {0xF0, "≡"}, {0xFA, "·"}, {0xFE, "■"}, {0xFF, "\u00a0"},
  };
  // Without int() the stream would write the uint8_t as a character, not as a hex number.
  for (const auto& c : cases) EXPECT_EQ(Cp437Utf8(c.ch), c.utf8) << std::hex << int(c.ch);
}

TEST(Cp437, TypedTextBackToCp437) {
  const struct {
    std::string utf8;
    // "\xE1" "e 10" is split because a hex escape swallows following hex digits, and e is one.
    std::string cp437;
  } cases[] = {
      {"Größe 10µ", "Gr\x94\xE1" "e 10\xE6"},
      {"β μ Ω", "\xE1 \xE6 \xEA"},     // look-alikes of CP437 glyphs
      {"a€b😀c", "abc"},              // no CP437 form: left out
      {"x\xc0\x80y\xffz", "xyz"},      // malformed: left out
      {"cut\xe2\x96", "cut"},          // cut short at the end
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Utf8, DecodeRejectsWhatIsNotUtf8) {
  const struct {
    std::string bytes;
    Utf8Char::Status status;
    char32_t codepoint;
    // Invalid input drops only the bytes before the offending one: E2 82 28 gives 2, so 28h is
    // decoded afresh as "(". Incomplete input gives the bytes present.
    int length;
  } cases[] = {
      {"a", Utf8Char::Complete, 'a', 1},
      {"\xc3\xa9", Utf8Char::Complete, 0xE9, 2},
      {"\xf0\x9f\x98\x80", Utf8Char::Complete, 0x1F600, 4},
      {"\xf4\x8f\xbf\xbf", Utf8Char::Complete, 0x10FFFF, 4},
      {"\xe2\x82", Utf8Char::Incomplete, 0, 2},
      {"\xf0", Utf8Char::Incomplete, 0, 1},
      {"\xc0\x80", Utf8Char::Invalid, 0, 1},          // overlong
      {"\xe0\x9f\xbf", Utf8Char::Invalid, 0, 1},      // overlong
      {"\xf0\x8f\xbf\xbf", Utf8Char::Invalid, 0, 1},  // overlong
      {"\xed\xa0\x80", Utf8Char::Invalid, 0, 1},      // surrogate
      {"\xf4\x90\x80\x80", Utf8Char::Invalid, 0, 1},  // past U+10FFFF
      {"\xe2\x28\xa1", Utf8Char::Invalid, 0, 1},      // broken continuation
      {"\xe2\x82\x28", Utf8Char::Invalid, 0, 2},
      {"\x80", Utf8Char::Invalid, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const Utf8Char got = DecodeUtf8(c.bytes);
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.length, c.length);
    if (c.status == Utf8Char::Complete) {
      EXPECT_EQ(static_cast<uint32_t>(got.codepoint), static_cast<uint32_t>(c.codepoint));
    }
  }
  // Steps through each codepoint up to 3000h, then each 97th; 11359 such steps land exactly on
  // 10FFFFh, so the upper limit is tested too.
  for (char32_t c = 0; c <= 0x10FFFF; c += (c < 0x3000 ? 1 : 97)) {
    // Surrogates are not scalar values, which AppendUtf8 requires.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string utf8;
    AppendUtf8(utf8, c);
    const Utf8Char got = DecodeUtf8(utf8);
    ASSERT_EQ(got.status, Utf8Char::Complete) << std::hex << static_cast<uint32_t>(c);
    ASSERT_EQ(static_cast<uint32_t>(got.codepoint), static_cast<uint32_t>(c));
    ASSERT_EQ(got.length, static_cast<int>(utf8.size()));
  }
}

}  // namespace
}  // namespace platform
