/*
 * Checks the line buffer by writing short texts into a fresh buffer and reading the cells back.
 * Characters are compared through a helper that joins the first cells into a string, attributes
 * cell by cell. The cases cover tilde highlighting, clipping at both ends, and zero arguments that
 * leave part of a cell alone.
 */
#include "framework/views/draw_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Chars(const TDrawBuffer& b, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(b[i].ch);
  return s;
}

TEST(DrawBufferTest, MoveCStrHighlightsTextBetweenTildes) {
  struct Case {
    const char* text;
    const char* shown;
    const char* highs;  // 'H' where the second attribute is used
  };
  const Case cases[] = {
      {"~O~pen", "Open", "H..."},
      {"E~x~it", "Exit", ".H.."},
      {"~Alt-X~ Exit", "Alt-X Exit", "HHHHH....."},
      {"plain", "plain", "....."},
      {"open~", "open", "...."},  // an unpaired tilde only switches the attribute
  };
  for (const Case& c : cases) {
    TDrawBuffer b;
    // The high byte 0x4F is expected under an 'H', the low byte 0x70 under a dot.
    int n = b.MoveCStr(0, c.text, 0x4F70);
    std::string shown(c.shown);
    // A wrong count stops the test here, because n bounds the index into highs below.
    ASSERT_EQ(n, static_cast<int>(shown.size())) << c.text;
    EXPECT_EQ(Chars(b, n), shown) << c.text;
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(b[i].attr, c.highs[i] == 'H' ? 0x4F : 0x70) << c.text << " at " << i;
    }
    EXPECT_EQ(CStrLen(c.text), n) << c.text;
  }
}

TEST(DrawBufferTest, WritesAreClippedToTheBuffer) {
  TDrawBuffer b;
  b.MoveChar(0, 'a', 0x07, 4);
  b.MoveStr(-2, "xyz", 0x1F);  // only 'z' lands, at 0
  EXPECT_EQ(Chars(b, 4), "zaaa");
  EXPECT_EQ(b[0].attr, 0x1F);
  EXPECT_EQ(b[1].attr, 0x07);
  EXPECT_EQ(b.MoveStr(maxViewWidth - 1, "pq", 0x07), 1);
  // Two of the 100 cells fit, and the second replaces the 'p' just written.
  b.MoveChar(maxViewWidth - 2, 'r', 0x07, 100);
  EXPECT_EQ(b[maxViewWidth - 1].ch, 'r');
  b.PutChar(maxViewWidth, 'x');  // dropped
  b.PutAttribute(-1, 0x11);      // dropped
}

TEST(DrawBufferTest, ZeroAttributeOrCharacterKeepsWhatIsThere) {
  TDrawBuffer b;
  b.MoveChar(0, 'a', 0x17, 3);
  b.MoveChar(0, 0, 0x70, 2);
  b.MoveStr(2, "c", 0);
  // The second call recoloured cells 0 and 1 without touching their letters; the third changed the
  // letter of cell 2 and kept 0x17.
  EXPECT_EQ(Chars(b, 3), "aac");
  EXPECT_EQ(b[0].attr, 0x70);
  EXPECT_EQ(b[1].attr, 0x70);
  EXPECT_EQ(b[2].attr, 0x17);
}

}  // namespace
