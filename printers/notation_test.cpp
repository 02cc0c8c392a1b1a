#include "printers/notation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

struct ReadCase {
  std::string text;
  std::string code;
};

TEST(TextToCode, ReadsNamesHexAndPlainCharacters) {
  const ReadCase cases[] = {
      {"", ""},
      {"   ", ""},
      {"ESC  CR  LF", Bytes({27, 13, 10})},
      {"ESC CR LF", Bytes({27, 13, 10})},
      {"esc cr lf", Bytes({27, 13, 10})},
      {"ESC ! ESC E", Bytes({27, 33, 27, 69})},
      {"ESC (s1P", Bytes({27, 40, 115, 49, 80})},
      {"DC2", Bytes({18})},
      {"dc4", Bytes({20})},
      {"DC5", Bytes({17, 53})},
      {"DC", Bytes({17})},
      {"$1b$0D", Bytes({27, 13})},
      {"$7", Bytes({7})},
      {"$1B2", Bytes({27, 50})},
      {"$", Bytes({36})},
      {"$G", Bytes({36, 71})},
      {"$ 41", Bytes({36, 52, 49})},
      {"A B", Bytes({65, 66})},
      {"A SP B", Bytes({65, 32, 66})},
      {"ESC SP", Bytes({27})},
      {"SP ESC", Bytes({32, 27})},
      {"UL", "UL"},
      {"EL", "EL"},
      {"AN", "AN"},
      {"SC", "SC"},
      {"ESCAPE", "ESCAPE"},
      {"x", "x"},
      {"AB", "AB"},
      {"ESC!", Bytes({27, 33})},
      {"ESC1", Bytes({27, 49})},
      {"NU BE DE CA ES", Bytes({0, 7, 127, 24, 27})},
      {"nul bel bs ht lf vt ff cr so si", Bytes({0, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
      {"DC1 DC3 CAN DEL", Bytes({17, 19, 24, 127})},
      {"S", "S"},
      {"\xB0\x01", "\xB0\x01"},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(TextToCode(c.text), c.code) << "text: \"" << c.text << "\"";
  }
}

TEST(TextToCode, ReadsOnlyTheFirst255Characters) {
  const std::string text = std::string(255, 'x') + "yz";
  EXPECT_EQ(TextToCode(text), std::string(255, 'x'));
}

TEST(CodeToText, WritesNamesSetOffByBlanks) {
  const ReadCase cases[] = {
      {"", ""},
      {"ESC  CR  LF", Bytes({27, 13, 10})},
      {"ESC ! ESC E", Bytes({27, 33, 27, 69})},
      {"0 ESC", Bytes({48, 27})},
      {"ESC (s1P", Bytes({27, 40, 115, 49, 80})},
      {"DC2", Bytes({18})},
      {"SP", Bytes({32})},
      {"\x01\x1F\x80\xFF", Bytes({1, 31, 128, 255})},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(CodeToText(c.code), c.text);
  }
}

TEST(CodeToText, EscapesBytesThatWouldReadBackDifferently) {
  const ReadCase cases[] = {
      {"$45SC", "ESC"},
      {"$65s", "es"},
      {"$44EL", "DEL"},
      {"$44C1", "DC1"},
      {"$64c", "dc"},
      {"$4EUL", "NUL"},
      {"ESCAPE", "ESCAPE"},
      {"X ESC $45S", "X\x1B" "ES"},  // letters after a named byte start a new run
      {"$24A", "$A"},
      {"$241", "$1"},
      {"$", "$"},
      {"$G", "$G"},
      {"$$45S", "$ES"},
      {"$ ESC", Bytes({36, 27})},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(CodeToText(c.code), c.text) << "code: \"" << c.code << "\"";
    EXPECT_EQ(TextToCode(c.text), c.code) << "text: \"" << c.text << "\"";
  }
}

TEST(CodeToText, CutsLongTextsAfterTheLastWholeByte) {
  const std::string escapes(128, 27);
  const std::string text = CodeToText(escapes);
  EXPECT_EQ(text.size(), 253u);
  EXPECT_EQ(TextToCode(text), std::string(51, 27));

  // An escape is never cut in half ("$2" would read as the byte 2): the "$" that ends the
  // cut text no longer precedes a digit and stands for itself.
  const std::string dollar = std::string(252, '.') + "$0";
  EXPECT_EQ(CodeToText(dollar), std::string(252, '.') + "$");

  // A run of letters cut short can read as a name that the whole run is not.
  const std::string tail = std::string(252, '.') + "ESCAPE";
  const std::string cut = CodeToText(tail);
  EXPECT_LE(cut.size(), 255u);
  EXPECT_EQ(TextToCode(cut), tail.substr(0, TextToCode(cut).size()));
  EXPECT_EQ(TextToCode(cut), std::string(252, '.') + "E");
}

// Every code that does not end in a space byte reads back as itself when its text fits, and
// as a beginning of itself when it does not.
TEST(CodeToText, ReadsBackAsTheCode) {
  std::mt19937 random(20050);
  // Bytes drawn mostly from the characters that interact: names' letters, digits, "$", blanks.
  const std::string interesting = "ESCDELNUBTFVRIOAPHesclnu$0123456789AaFf \x1B\r\n\x7F";
  for (int round = 0; round < 5000; ++round) {
    std::string code;
    const int length = static_cast<int>(random() % 129);
    for (int i = 0; i < length; ++i) {
      code += random() % 4 == 0 ? static_cast<char>(random() % 256)
                                : interesting[random() % interesting.size()];
    }
    while (!code.empty() && code.back() == ' ') code.pop_back();
    const std::string text = CodeToText(code);
    ASSERT_LE(text.size(), 255u);
    const std::string back = TextToCode(text);
    ASSERT_EQ(back, code.substr(0, back.size())) << "text: \"" << text << "\"";
    if (code.size() * 5 <= 255) {
      ASSERT_EQ(back, code) << "text: \"" << text << "\"";
    }
  }
}

}  // namespace
