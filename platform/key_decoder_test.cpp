#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// The parts of a key event the tests compare. The defaulted equality covers both fields, so a
// right code with a wrong shift state still fails.
struct Key {
  uint16_t code;
  uint8_t shift;
  bool operator==(const Key&) const = default;
};

// GoogleTest picks this up to print mismatches: Ctrl-Right shows as 7400h/04h instead of raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Key& key) {
  char text[32];
  snprintf(text, sizeof text, "%04Xh/%02Xh", key.code, key.shift);
  return os << text;
}

// Uses EXPECT because ASSERT macros cannot be used in a function that returns a value. A mouse
// report is therefore flagged but still adds an entry, 0000h with no shift, so the list keeps its
// length.
std::vector<Key> Keys(const std::vector<DecodedInput>& inputs) {
  std::vector<Key> keys;
  for (const auto& input : inputs) {
    EXPECT_EQ(input.kind, DecodedInput::Key);
    keys.push_back({input.key.keyCode, input.key.shiftState});
  }
  return keys;
}

// Feeds the bytes, then lets the Esc timeout pass.
std::vector<DecodedInput> DecodeAll(const std::string& bytes) {
  KeyDecoder decoder;
  std::vector<DecodedInput> out;
  decoder.Feed(bytes, out);
  decoder.Flush(out);
  // Bytes left here would mean that some form still asked for more input although flush was set.
  EXPECT_FALSE(decoder.Pending());
  return out;
}

// Shift is expected as the left-shift bit alone, since the decoder reports any Shift modifier that
// way.
constexpr uint8_t S = kbLeftShift, C = kbCtrlShift, A = kbAltShift;

TEST(KeyDecoder, SequencesGiveDosKeyCodes) {
  const struct {
    std::string bytes;
    Key key;
  } cases[] = {
      // Characters and control bytes.
      {"a", {0x1E61, 0}}, {"A", {0x1E41, 0}}, {"1", {0x0231, 0}}, {" ", {0x3920, 0}},
      {"~", {0x297E, 0}}, {"\r", {0x1C0D, 0}}, {"\t", {0x0F09, 0}}, {"\x7f", {0x0E08, 0}},
      {"\x08", {0x0E7F, C}}, {"\x01", {0x1E01, C}}, {"\x1a", {0x2C1A, C}}, {"\x0a", {0x1C0A, C}},
      {"\xc3\xa9", {0x0082, 0}}, {"\xe2\x96\x91", {0x00B0, 0}}, {"\xe2\x98\xba", {0x0001, 0}},
      // Alt as Esc prefix.
      {"\x1bx", {0x2D00, A}}, {"\x1bi", {0x1700, A}}, {"\x1bX", {0x2D00, A}},
      {"\x1b" "0", {0x8100, A}}, {"\x1b" "1", {0x7800, A}}, {"\x1b=", {0x8300, A}},
      {"\x1b\r", {0x1C00, A}}, {"\x1b\x7f", {0x0E00, A}}, {"\x1b\x01", {0x1E00, A | C}},
      {"\x1b ", {0x0200, A}}, {"\x1b\xc3\xa9", {0x0082, A}}, {"\x1b\xe2\x96\x91", {0x00B0, A}},
      {"\x1b", {0x011B, 0}}, {"\x1b[", {0x1A00, A}}, {"\x1bO", {0x1800, A}},
      // Function keys: xterm, VT220/rxvt, Linux console.
      {"\x1bOP", {0x3B00, 0}}, {"\x1bOS", {0x3E00, 0}}, {"\x1b[11~", {0x3B00, 0}},
      {"\x1b[[A", {0x3B00, 0}}, {"\x1b[[E", {0x3F00, 0}}, {"\x1b[15~", {0x3F00, 0}},
      {"\x1b[17~", {0x4000, 0}}, {"\x1b[21~", {0x4400, 0}}, {"\x1b[23~", {0x8500, 0}},
      {"\x1b[24~", {0x8600, 0}}, {"\x1b[1;2P", {0x5400, S}}, {"\x1bO2P", {0x5400, S}},
      {"\x1bO1;2P", {0x5400, S}}, {"\x1b[1;5P", {0x5E00, C}}, {"\x1b[15;5~", {0x6200, C}},
      {"\x1b[1;3P", {0x6800, A}}, {"\x1b[1;3R", {0x6A00, A}}, {"\x1b[17;2~", {0x5900, S}},
      {"\x1b[29~", {0x5900, S}}, {"\x1b[25~", {0x5600, S}}, {"\x1b[34~", {0x5D00, S}},
      {"\x1b[11^", {0x5E00, C}}, {"\x1b[23$", {0x8700, S}}, {"\x1b[24;5~", {0x8A00, C}},
      {"\x1b[24;3~", {0x8C00, A}}, {"\x1b\x1b[13~", {0x6A00, A}}, {"\x1b[15;6~", {0x6200, S | C}},
      // Cursor and editing keys.
      {"\x1b[A", {0x4800, 0}}, {"\x1bOA", {0x4800, 0}}, {"\x1b[B", {0x5000, 0}},
      {"\x1b[C", {0x4D00, 0}}, {"\x1b[D", {0x4B00, 0}}, {"\x1b[1;2A", {0x4800, S}},
      {"\x1b[1;5D", {0x7300, C}}, {"\x1b[1;5C", {0x7400, C}}, {"\x1bOd", {0x7300, C}},
      {"\x1b[c", {0x4D00, S}}, {"\x1b[1;3A", {0x9800, A}}, {"\x1b\x1b[A", {0x9800, A}},
      {"\x1b[H", {0x4700, 0}}, {"\x1b[1~", {0x4700, 0}}, {"\x1b[7~", {0x4700, 0}},
      {"\x1bOH", {0x4700, 0}}, {"\x1b[F", {0x4F00, 0}}, {"\x1b[4~", {0x4F00, 0}},
      {"\x1b[8~", {0x4F00, 0}}, {"\x1b[1;5H", {0x7700, C}}, {"\x1b[1;5F", {0x7500, C}},
      {"\x1b[7^", {0x7700, C}}, {"\x1b[5~", {0x4900, 0}}, {"\x1b[6~", {0x5100, 0}},
      {"\x1b[5;5~", {0x8400, C}}, {"\x1b[6;5~", {0x7600, C}}, {"\x1b[6^", {0x7600, C}},
      {"\x1b[2~", {0x5200, 0}}, {"\x1b[2;2~", {0x5200, S}}, {"\x1b[2$", {0x5200, S}},
      {"\x1b[3~", {0x5300, 0}}, {"\x1b[3;2~", {0x5300, S}}, {"\x1b[3;5~", {0x9300, C}},
      {"\x1b[2;5~", {0x9200, C}}, {"\x1b[3;3~", {0xA300, A}}, {"\x1b[Z", {0x0F00, S}},
      {"\x1bOM", {0x1C0D, 0}}, {"\x1b[E", {0x4C00, 0}}, {"\x1bOk", {0x0D2B, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(Keys(DecodeAll(c.bytes)), std::vector<Key>{c.key});
  }
}

TEST(KeyDecoder, UnknownOrBrokenInputIsDroppedWhole) {
  const struct {
    std::string bytes;
    std::vector<Key> keys;
  } cases[] = {
      {"\x1b[99~x", {{0x2D78, 0}}},                     // unknown key number
      {"\x1b[Ix", {{0x2D78, 0}}},                       // focus report
      {"\x1b[?1;2cx", {{0x2D78, 0}}},                   // device attributes
      {"\x1b[5;7Rx", {{0x2D78, 0}}},                    // cursor position report
      {"\x1b[<0;1Mx", {{0x2D78, 0}}},                   // mouse report with two numbers
      {"\x1b[1\x01", {{0x1E01, C}}},                    // broken by a control byte
      {"\x1b[" + std::string(100, '1') + "~x", {{0x2D78, 0}}},  // over-long, skipped to its end
      {"\x1b[1;99999999A", {}},                         // number out of range
      {"\xe2\x82\xac", {}},                             // euro sign: no CP437 form
      {"\xff\xc0\x80" "a", {{0x1E61, 0}}},              // malformed UTF-8
      {"\xed\xa0\x80", {}},                             // surrogate
      {"\xe2\x96", {}},                                 // cut short
      {"\x1b\xe2\x82\xac" "a", {{0x1E61, 0}}},            // Alt with no CP437 form: nothing
      {"\x1b\xff" "a", {{0x011B, 0}, {0x1E61, 0}}},       // Esc before malformed UTF-8
      {"\x1b\xc3\xa9\xc3\xa9", {{0x0082, A}, {0x0082, 0}}},  // Alt takes one character only
      {"ab\x1b[A", {{0x1E61, 0}, {0x3062, 0}, {0x4800, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(Keys(DecodeAll(c.bytes)), c.keys);
  }
}

TEST(KeyDecoder, EscapeWaitsForTheRestOfASequence) {
  KeyDecoder decoder;
  std::vector<DecodedInput> out;
  decoder.Feed("\x1b", out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed("[1;", out);
  EXPECT_TRUE(out.empty());
  decoder.Feed("5C", out);  // the sequence split over three reads is still one key
  EXPECT_EQ(Keys(out), (std::vector<Key>{{0x7400, C}}));
  EXPECT_FALSE(decoder.Pending());

  out.clear();
  decoder.Feed("\x1b", out);
  decoder.Flush(out);  // nothing followed within the timeout: the Esc key
  decoder.Feed("\x1b", out);
  decoder.Flush(out);
  EXPECT_EQ(Keys(out), (std::vector<Key>{{0x011B, 0}, {0x011B, 0}}));

  out.clear();
  decoder.Feed("\x1b\x1b", out);  // Esc pressed twice quickly
  decoder.Flush(out);
  EXPECT_EQ(Keys(out), (std::vector<Key>{{0x011B, 0}, {0x011B, 0}}));

  out.clear();
  decoder.Feed("\x1b\xc3", out);  // Alt with a character whose UTF-8 comes in two reads
  EXPECT_TRUE(out.empty());
  decoder.Feed("\xa9", out);
  EXPECT_EQ(Keys(out), (std::vector<Key>{{0x0082, A}}));
  out.clear();
  decoder.Feed("\x1b\xe2\x96", out);  // cut short for good: Esc, the rest dropped
  decoder.Flush(out);
  EXPECT_EQ(Keys(out), (std::vector<Key>{{0x011B, 0}}));

  out.clear();
  decoder.Feed("\x1b[1;5", out);  // a sequence that never ends is dropped at the timeout
  decoder.Flush(out);
  decoder.Feed("q", out);
  EXPECT_EQ(Keys(out), (std::vector<Key>{{0x1071, 0}}));
}

TEST(KeyDecoder, BracketedPasteArrivesAsKeyPresses) {
  KeyDecoder decoder;
  std::vector<DecodedInput> out;
  // Line ends (CR, LF, CR LF) become one Enter each, Tab stays, other control bytes and stray
  // escapes are left out, and keys inside the paste are not interpreted.
  decoder.Feed("\x1b[200~a\r\nb\nc\r\td\x03\x1b[A\xc3", out);
  // The previous read ended in C3h, half of a two-byte character, and this one ends inside the
  // paste end marker. Both halves have to stay pending across reads.
  decoder.Feed("\xa9\x1b[20", out);
  decoder.Feed("1~x", out);
  // Only the Esc of the pasted cursor sequence disappears; its [ and A arrive as characters. The
  // final x follows the end marker and is decoded normally.
  const std::vector<Key> want = {
      {0x1E61, 0}, {0x1C0D, 0}, {0x3062, 0}, {0x1C0D, 0}, {0x2E63, 0}, {0x1C0D, 0},
      {0x0F09, 0}, {0x2064, 0}, {0x1A5B, 0}, {0x1E41, 0}, {0x0082, 0}, {0x2D78, 0},
  };
  EXPECT_EQ(Keys(out), want);
  // No Flush was called, so this also shows that the end marker was consumed completely.
  EXPECT_FALSE(decoder.Pending());
}

TEST(KeyDecoder, SgrMouseReports) {
  const struct {
    std::string bytes;
    MouseReport::Action action;
    uint8_t button;
    int8_t wheel;
    // Zero-based cells, while reports count from 1: 10;5 becomes 9, 4. In the older form each byte
    // is offset, so ! (33) is column 0 and the quote mark (34) is row 1.
    int x, y;
    // Modifiers are bits of the button code: 20 is 16 (Ctrl) + 4 (Shift) + 0 (left button).
    uint8_t shift;
  } cases[] = {
      {"\x1b[<0;10;5M", MouseReport::Press, mbLeftButton, 0, 9, 4, 0},
      {"\x1b[<0;10;5m", MouseReport::Release, mbLeftButton, 0, 9, 4, 0},
      {"\x1b[<1;1;1M", MouseReport::Press, mbMiddleButton, 0, 0, 0, 0},
      {"\x1b[<2;200;60M", MouseReport::Press, mbRightButton, 0, 199, 59, 0},
      {"\x1b[<32;11;5M", MouseReport::Move, 0, 0, 10, 4, 0},
      {"\x1b[<35;12;5M", MouseReport::Move, 0, 0, 11, 4, 0},
      {"\x1b[<64;3;3M", MouseReport::Wheel, 0, -1, 2, 2, 0},
      {"\x1b[<65;3;3M", MouseReport::Wheel, 0, 1, 2, 2, 0},
      {"\x1b[<20;1;2M", MouseReport::Press, mbLeftButton, 0, 0, 1, kbLeftShift | kbCtrlShift},
      {"\x1b[M !\"", MouseReport::Press, mbLeftButton, 0, 0, 1, 0},  // older form
      {"\x1b[M#!!", MouseReport::Release, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const auto out = DecodeAll(c.bytes);
    // These must be ASSERTs, because out[0] is read next and an empty vector has no such element.
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].kind, DecodedInput::Mouse);
    const MouseReport& m = out[0].mouse;
    EXPECT_EQ(m.action, c.action);
    EXPECT_EQ(m.button, c.button);
    EXPECT_EQ(m.wheel, c.wheel);
    EXPECT_EQ(m.x, c.x);
    EXPECT_EQ(m.y, c.y);
    EXPECT_EQ(m.shiftState, c.shift);
  }
  // Sideways wheel and buttons past the third mean nothing; the report is still consumed.
  EXPECT_EQ(Keys(DecodeAll("\x1b[<66;1;1M\x1b[<128;1;1Mz")), (std::vector<Key>{{0x2C7A, 0}}));
}

}  // namespace
}  // namespace platform
