// The guard in front of toml++ (toml_guard.h).
#include "tools/varnex-db/toml_guard.h"

#include <array>
#include <cstdio>

namespace {

bool StartsWith(std::string_view text, size_t at, std::string_view what) { return text.substr(at, what.size()) == what; }

bool NotAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A byte that changes nothing inside a string or a comment: ASCII, and no quote, backslash or
// line end.
constexpr auto kPlain = [] {
  std::array<bool, 256> plain{};
  for (int b = 0; b < 0x80; ++b) plain[static_cast<size_t>(b)] = b != '"' && b != '\'' && b != '\\' && b != '\n';
  return plain;
}();

bool IsPlain(char c) { return kPlain[static_cast<unsigned char>(c)]; }

// A byte that outside strings and comments changes nothing but what the last character was: ASCII,
// and none of the characters that open or close something, separate or begin a comment (nor NUL,
// which stands for no last character).
constexpr auto kBare = [] {
  constexpr std::string_view kMarks = "\n#\"'=[]{},.";
  std::array<bool, 256> bare{};
  for (int b = 1; b < 0x80; ++b) bare[static_cast<size_t>(b)] = kMarks.find(static_cast<char>(b)) == kMarks.npos;
  return bare;
}();

bool IsBare(char c) { return kBare[static_cast<unsigned char>(c)]; }

// The length of the UTF-8 character at text[i], or 0 when the bytes there are not one.
size_t Utf8Length(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
  const unsigned lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned min = 0;
  unsigned cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    min = 0x80;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    min = 0x800;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    min = 0x10000;
    cp = lead & 0x07;
  } else {
    return 0;
  }
  for (size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (byte(k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool TTomlGuard::Check(std::string_view text, TTextError& error, std::vector<TTableHeader>& headers) {
  if (Failed) return false;
  size_t i = 0;
  size_t lineBegin = 0;
  size_t utf8End = 0;  // the bytes before it are known to be UTF-8
  // Where a byte is not ASCII, it must begin a UTF-8 character or lie inside the one before.
  const auto utf8 = [&]() {
    if (!NotAscii(text[i]) || i < utf8End) return true;
    const size_t length = Utf8Length(text, i);
    utf8End = i + length;
    return length != 0;
  };
  // The column of text[i], in characters as the parser counts them: the bytes up to it are UTF-8.
  const auto column = [&]() {
    int count = 1;
    for (size_t k = lineBegin; k < i; ++k) count += (static_cast<unsigned char>(text[k]) & 0xC0) != 0x80;
    return count;
  };
  const auto notUtf8 = [&]() {
    char what[64];
    std::snprintf(what, sizeof what, "a byte that is not UTF-8 ($%02X)", static_cast<unsigned char>(text[i]));
    error = {Line, column(), what};
    Failed = true;
    return false;
  };
  const auto refuse = [&](const char* where) {
    error = {Line, column(), std::string("a character that is not ASCII ") + where};
    Failed = true;
    return false;
  };
  // Moves past count bytes, counting lines; false at a byte that is not UTF-8.
  const auto advance = [&](size_t count) {
    for (; count > 0 && i < text.size(); --count, ++i) {
      if (!utf8()) return false;
      if (text[i] == '\n') {
        ++Line;
        lineBegin = i + 1;
      }
    }
    return true;
  };
  while (i < text.size()) {
    if (Place == TPlace::kOutside) {
      // Runs of bare keys, numbers and blanks are passed over at once.
      size_t bare = i;
      char last = 0;
      for (; bare < text.size() && IsBare(text[bare]); ++bare) {
        if (!Blank(text[bare])) last = text[bare];
      }
      if (last != 0) {
        LineStart = false;
        Last = last;
      }
      i = bare;
      if (i == text.size()) break;
    } else if (!SkippingBlanks) {
      // Inside strings and comments only quotes, backslashes and line ends matter.
      while (i < text.size() && IsPlain(text[i])) ++i;
      if (i == text.size()) break;
    }
    if (!utf8()) return notUtf8();
    const char c = text[i];
    size_t step = 1;
    switch (Place) {
      case TPlace::kOutside: {
        if (NotAscii(c)) return refuse("outside a string or comment");
        if (c == '#') {
          Place = TPlace::kComment;
        } else if (c == '\n') {
          LineStart = true;
          Keys = Keys || Brackets.empty();
          InHeader = false;
        } else if (!Blank(c)) {
          if (c == '"' || c == '\'') {
            const bool stringMayBegin = (LineStart && Brackets.empty()) || Last == '=' || Last == '[' || Last == ',' ||
                                        Last == '{' || (Last == '.' && Keys);
            if (stringMayBegin) {
              const bool basic = c == '"';
              const bool multi = StartsWith(text, i, basic ? "\"\"\"" : "'''");
              Place = multi ? (basic ? TPlace::kMultiBasic : TPlace::kMultiLiteral)
                            : (basic ? TPlace::kBasic : TPlace::kLiteral);
              if (multi) step = 3;
            }
          } else if (c == '=') {
            Keys = false;
          } else if (c == '{') {
            Keys = true;
          } else if (c == ',') {
            Keys = !Brackets.empty() && Brackets.back() == '{';
          } else if (c == '[') {
            if (LineStart && Brackets.empty()) {
              InHeader = true;
              Header = {lineBegin, Line, 1};
            }
            Keys = (LineStart && Brackets.empty()) || (Last == '[' && Keys && Brackets == "[");
          } else if (c == '.' && InHeader) {
            ++Header.Keys;
          }
          if (c == '[' || c == '{') Brackets.push_back(c);
          if ((c == ']' || c == '}') && !Brackets.empty()) {
            Brackets.pop_back();
            if (InHeader && Brackets.empty()) {
              headers.push_back(Header);
              InHeader = false;
            }
          }
          LineStart = false;
          Last = c;
        }
        break;
      }
      case TPlace::kComment:
        if (c == '\n') {
          Place = TPlace::kOutside;
          LineStart = true;
        }
        break;
      case TPlace::kBasic:
        if (c == '"' || c == '\n') Place = TPlace::kOutside;
        LineStart = c == '\n';
        if (c == '\\') step = 2;
        break;
      case TPlace::kLiteral:
        if (c == '\'' || c == '\n') Place = TPlace::kOutside;
        LineStart = c == '\n';
        break;
      case TPlace::kMultiBasic:
      case TPlace::kMultiLiteral: {
        const bool basic = Place == TPlace::kMultiBasic;
        if (SkippingBlanks) {
          // The whitespace after a line-ending backslash is skipped, and what ends it looked at.
          if (Blank(c) || c == '\n') break;
          SkippingBlanks = false;
          if (NotAscii(c)) return refuse("after a line-ending backslash");
        }
        if (StartsWith(text, i, basic ? "\"\"\"" : "'''")) {
          // Up to two more quotes belong to the string.
          while (step < 5 && i + step < text.size() && text[i + step] == c) ++step;
          Place = TPlace::kOutside;
        } else if (basic && c == '\\') {
          size_t j = i + 1;
          while (j < text.size() && Blank(text[j])) ++j;
          if (j < text.size() && text[j] == '\n') {
            SkippingBlanks = true;
            step = j + 1 - i;
          } else {
            step = 2;
          }
        }
        break;
      }
    }
    if (!advance(step)) return notUtf8();
  }
  return true;
}
