// The guard in front of toml++ (toml_guard.h).
#include "tools/varnex-db/toml_guard.h"

#include <cstdio>
#include <string>

namespace {

enum class TPlace { kOutside, kComment, kBasic, kLiteral, kMultiBasic, kMultiLiteral };

bool StartsWith(std::string_view text, size_t at, std::string_view what) { return text.substr(at, what.size()) == what; }

bool NotAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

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

bool CheckTextForParser(std::string_view text, TTextError& error) {
  TPlace place = TPlace::kOutside;
  int line = 1;
  int column = 1;  // in characters, as the parser counts them
  size_t i = 0;
  // Outside strings: what tells whether a string may begin here (see toml_guard.h).
  bool lineStart = true;
  char last = 0;         // the last character outside strings and comments that is not blank
  bool keys = true;      // keys are read here, not values
  std::string brackets;  // the arrays, table headers and inline tables open here
  // Moves past count bytes, counting lines and characters.
  const auto advance = [&](size_t count) {
    for (; count > 0 && i < text.size(); --count, ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
        ++column;
      }
    }
  };
  const auto refuse = [&](const char* where) {
    error = {line, column, std::string("a character that is not ASCII ") + where};
    return false;
  };
  // UTF-8 first, all of it, so that the places below can count characters by their lead bytes.
  for (size_t at = 0; at < text.size();) {
    const size_t length = Utf8Length(text, at);
    if (length == 0) {
      advance(at - i);
      char what[64];
      std::snprintf(what, sizeof what, "a byte that is not UTF-8 ($%02X)", static_cast<unsigned char>(text[at]));
      error = {line, column, what};
      return false;
    }
    at += length;
  }
  while (i < text.size()) {
    const char c = text[i];
    switch (place) {
      case TPlace::kOutside: {
        if (NotAscii(c)) return refuse("outside a string or comment");
        const bool stringMayBegin = (lineStart && brackets.empty()) ||
                                    (last != 0 && std::string_view("=[,{").find(last) != std::string_view::npos) ||
                                    (last == '.' && keys);
        if (c == '#') {
          place = TPlace::kComment;
        } else if (c == '\n') {
          lineStart = true;
          keys = keys || brackets.empty();
        } else if (!Blank(c)) {
          if (c == '=') {
            keys = false;
          } else if (c == '{') {
            keys = true;
          } else if (c == ',') {
            keys = !brackets.empty() && brackets.back() == '{';
          } else if (c == '[') {
            keys = (lineStart && brackets.empty()) || (last == '[' && keys && brackets == "[");
          }
          if (c == '[' || c == '{') brackets.push_back(c);
          if ((c == ']' || c == '}') && !brackets.empty()) brackets.pop_back();
          lineStart = false;
          last = c;
          if (c == '"' || c == '\'') {
            if (stringMayBegin) {
              const bool basic = c == '"';
              const bool multi = StartsWith(text, i, basic ? "\"\"\"" : "'''");
              place = multi ? (basic ? TPlace::kMultiBasic : TPlace::kMultiLiteral)
                            : (basic ? TPlace::kBasic : TPlace::kLiteral);
              if (multi) advance(2);
            }
          }
        }
        advance(1);
        break;
      }
      case TPlace::kComment:
        if (c == '\n') {
          place = TPlace::kOutside;
          lineStart = true;
        }
        advance(1);
        break;
      case TPlace::kBasic:
        if (c == '"' || c == '\n') place = TPlace::kOutside;
        lineStart = c == '\n';
        advance(c == '\\' ? 2 : 1);
        break;
      case TPlace::kLiteral:
        if (c == '\'' || c == '\n') place = TPlace::kOutside;
        lineStart = c == '\n';
        advance(1);
        break;
      case TPlace::kMultiBasic:
      case TPlace::kMultiLiteral: {
        const bool basic = place == TPlace::kMultiBasic;
        if (StartsWith(text, i, basic ? "\"\"\"" : "'''")) {
          // Up to two more quotes belong to the string.
          size_t run = 3;
          while (run < 5 && i + run < text.size() && text[i + run] == c) ++run;
          advance(run);
          place = TPlace::kOutside;
        } else if (basic && c == '\\') {
          size_t j = i + 1;
          while (j < text.size() && Blank(text[j])) ++j;
          if (j < text.size() && text[j] == '\n') {
            // A line-ending backslash: the whitespace after it is skipped, and looked at.
            while (j < text.size() && (Blank(text[j]) || text[j] == '\n')) ++j;
            advance(j - i);
            if (i < text.size() && NotAscii(text[i])) return refuse("after a line-ending backslash");
          } else {
            advance(2);
          }
        } else {
          advance(1);
        }
        break;
      }
    }
  }
  return true;
}
