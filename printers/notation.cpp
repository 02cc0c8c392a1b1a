// The printable notation of printer control codes: CodeToText and TextToCode.
#include "printers/notation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

struct CodeName {
  std::string_view name;
  uint8_t byte;
};

// Table order decides abbreviations: a word that begins several names means the first of them.
constexpr std::array<CodeName, 18> kNames = {{
    {"NUL", 0},  {"BEL", 7},  {"BS", 8},   {"HT", 9},   {"LF", 10},  {"VT", 11},
    {"FF", 12},  {"CR", 13},  {"SO", 14},  {"SI", 15},  {"DC1", 17}, {"DC2", 18},
    {"DC3", 19}, {"DC4", 20}, {"CAN", 24}, {"ESC", 27}, {"SP", 32},  {"DEL", 127},
}};

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char UpCase(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : static_cast<char>(c); }

int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The name of each byte, or an empty view: asked for every byte shown.
constexpr std::array<std::string_view, 256> kNameOfByte = [] {
  std::array<std::string_view, 256> names{};
  for (const CodeName& n : kNames) names[n.byte] = n.name;
  return names;
}();

std::string_view NameOf(uint8_t byte) { return kNameOfByte[byte]; }

struct Word {
  size_t length;                // characters the word takes from the text
  std::optional<uint8_t> byte;  // the named byte, or nothing when the letters stand for themselves
};

// Reads the word that starts with the letter at text[pos]: the longest run of letters, plus a
// digit 1 to 4 when the run is "DC". Two or more characters that begin a name give its byte.
Word ReadWord(std::string_view text, size_t pos) {
  size_t end = pos;
  while (end < text.size() && IsLetter(static_cast<unsigned char>(text[end]))) ++end;
  Word word{end - pos, std::nullopt};
  // Names are at most three characters long, so only runs of two or three letters can name.
  if (word.length < 2 || word.length > 3) return word;
  char upper[4] = {};
  for (size_t i = 0; i < word.length; ++i) upper[i] = UpCase(static_cast<unsigned char>(text[pos + i]));
  if (word.length == 2 && upper[0] == 'D' && upper[1] == 'C' && end < text.size() && text[end] >= '1' &&
      text[end] <= '4') {
    upper[2] = text[end];
    ++word.length;
  }
  const std::string_view key(upper, word.length);
  for (const CodeName& n : kNames) {
    if (n.name.starts_with(key)) {
      word.byte = n.byte;
      break;
    }
  }
  return word;
}

// For every byte of code: true when it must be shown in the "$" form to read back as itself.
std::vector<bool> BytesToEscape(std::string_view code) {
  std::vector<bool> escape(code.size(), false);
  // The first letter of a run that would read as a name is escaped; the rest of the run then
  // starts a word of its own and is looked at again.
  for (size_t i = 0; i < code.size(); ++i) {
    if (!IsLetter(static_cast<unsigned char>(code[i]))) continue;
    Word word = ReadWord(code, i);
    if (word.byte) {
      escape[i] = true;
    } else {
      i += word.length - 1;
    }
  }
  // A "$" shown as itself must not be followed by a hexadecimal digit character.
  for (size_t i = 0; i + 1 < code.size(); ++i) {
    const auto next = static_cast<unsigned char>(code[i + 1]);
    if (code[i] == '$' && !escape[i + 1] && HexValue(next) >= 0) escape[i] = true;
  }
  return escape;
}

// The text of a whole code, before cutting and trimming: named bytes as " NAME ".
std::string Render(std::string_view code) {
  const std::vector<bool> escape = BytesToEscape(code);
  std::string text;
  text.reserve(code.size() * 2);
  for (size_t i = 0; i < code.size(); ++i) {
    const auto byte = static_cast<uint8_t>(code[i]);
    const std::string_view name = NameOf(byte);
    if (!name.empty()) {
      text += ' ';
      text += name;
      text += ' ';
    } else if (escape[i]) {
      text += '$';
      text += kHexDigits[byte >> 4];
      text += kHexDigits[byte & 15];
    } else {
      text += static_cast<char>(byte);
    }
  }
  return text;
}

// A rendered text fits when it is at most 255 characters long once a closing blank, which
// trimming removes anyway, is left out.
bool Fits(std::string_view text) {
  return text.size() <= kMaxCodeText || (text.size() == kMaxCodeText + 1 && text.back() == ' ');
}

}  // namespace

std::string CodeToText(std::string_view code) {
  std::string text = Render(code);
  if (!Fits(text)) {
    // A text that is too long shows the longest beginning of the code that fits whole. Escapes
    // are decided on that beginning, as a cut run of letters may read as a name where the whole
    // run does not ("ESCAPE" cut to "ESC"). Escapes only lengthen a text, so no beginning
    // longer than the one that fits without them needs a look.
    size_t kept = 0;
    for (size_t length = 0; kept < code.size(); ++kept) {
      const std::string_view name = NameOf(static_cast<uint8_t>(code[kept]));
      length += name.empty() ? 1 : name.size() + 2;
      if (length > kMaxCodeText + 1) break;
    }
    text = Render(code.substr(0, kept));
    while (!Fits(text)) text = Render(code.substr(0, --kept));
  }
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string TextToCode(std::string_view text) {
  text = text.substr(0, std::min(text.size(), kMaxCodeText));
  std::string code;
  code.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == ' ') {
      ++i;
    } else if (c == '$') {
      int value = 0;
      size_t digits = 0;
      while (digits < 2 && i + 1 + digits < text.size()) {
        const int v = HexValue(static_cast<unsigned char>(text[i + 1 + digits]));
        if (v < 0) break;
        value = value * 16 + v;
        ++digits;
      }
      code += digits == 0 ? '$' : static_cast<char>(value);
      i += 1 + digits;
    } else if (IsLetter(c)) {
      const Word word = ReadWord(text, i);
      if (word.byte) {
        code += static_cast<char>(*word.byte);
      } else {
        code.append(text.substr(i, word.length));
      }
      i += word.length;
    } else {
      code += static_cast<char>(c);
      ++i;
    }
  }
  const size_t last = code.find_last_not_of(' ');
  code.resize(last == std::string::npos ? 0 : last + 1);
  return code;
}
