/*
 * Checks that letter key codes survive a round trip through the Alt and Ctrl helpers, and that
 * codes of other keys and characters give 0.
 */
#include "framework/views/keys.h"

#include <gtest/gtest.h>

namespace {

TEST(KeysTest, AltAndCtrlLetterCodesRoundTrip) {
  struct Case {
    char letter;
    uint16_t alt;
    uint16_t ctrl;
  };
  const Case cases[] = {{'A', kbAltA, kbCtrlA}, {'x', kbAltX, kbCtrlX}, {'I', kbAltI, kbCtrlI},
                        {'z', kbAltZ, kbCtrlZ}, {'M', kbAltM, kbCtrlM}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetAltCode(c.letter), c.alt) << c.letter;
    EXPECT_EQ(GetCtrlCode(c.letter), c.ctrl) << c.letter;
    // Clearing bit 0x20 turns 'x' (0x78) into 'X' (0x58), since the decoders give capitals.
    char upper = static_cast<char>(c.letter & ~0x20);
    EXPECT_EQ(GetAltChar(c.alt), upper) << c.letter;
    EXPECT_EQ(GetCtrlChar(c.ctrl), upper) << c.letter;
  }
  // 0x1E61 has A's scan code, but its character 0x61 is neither 0 nor within 1..26.
  const uint16_t notLetters[] = {kbF1, kbEnter, kbAlt1, 0x1E61, kbNoKey};
  for (uint16_t notLetter : notLetters) {
    EXPECT_EQ(GetAltChar(notLetter), 0) << notLetter;
    EXPECT_EQ(GetCtrlChar(notLetter), 0) << notLetter;
  }
  EXPECT_EQ(GetAltCode('1'), 0);
  EXPECT_EQ(GetCtrlCode('['), 0);
}

}  // namespace
