// The guard in front of toml++ (toml_guard.h).
#include "tools/varnex-db/toml_guard.h"

namespace {

// Walks the text once from the front and keeps in TPlace what kind of text the current byte lies
// in. Quotes, # and line ends switch the place. The advance helper moves the position and keeps
// line and column in step with it, so refuse can report where the walk stands. The walk stops at
// the first refused character.
enum class TPlace { kOutside, kComment, kBasic, kLiteral, kMultiBasic, kMultiLiteral };

bool StartsWith(std::string_view text, size_t at, std::string_view what) { return text.substr(at, what.size()) == what; }

bool NotAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }

}  // namespace

// Text that ends inside a string or comment still gives true, and error is written only on
// refusal.
bool CheckOutsideStrings(std::string_view text, TTextError& error) {
  TPlace place = TPlace::kOutside;
  int line = 1;
  int column = 1;  // in characters, as the parser counts them
  size_t i = 0;
  // Moves past count bytes, counting lines and characters.
  const auto advance = [&](size_t count) {
    for (; count > 0 && i < text.size(); --count, ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and add no column: "ä" is C3 A4
        // and counts once.
        ++column;
      }
    }
  };
  const auto refuse = [&](const char* where) {
    error = {line, column, std::string("a character that is not ASCII ") + where};
    return false;
  };
  while (i < text.size()) {
    const char c = text[i];
    switch (place) {
      case TPlace::kOutside:
        if (NotAscii(c)) return refuse("outside a string or comment");
        if (c == '#') {
          place = TPlace::kComment;
        } else if (StartsWith(text, i, "\"\"\"")) {
          place = TPlace::kMultiBasic;
          // Two here and the shared advance(1) below pass all three quotes. The triple is tested
          // before the single quote, since it begins with one.
          advance(2);
        } else if (StartsWith(text, i, "'''")) {
          place = TPlace::kMultiLiteral;
          advance(2);
        } else if (c == '"') {
          place = TPlace::kBasic;
        } else if (c == '\'') {
          place = TPlace::kLiteral;
        }
        advance(1);
        break;
      case TPlace::kComment:
        if (c == '\n') place = TPlace::kOutside;
        advance(1);
        break;
      case TPlace::kBasic:
        // A line end closes the string too, so an unclosed quote does not hide the following
        // lines.
        if (c == '"' || c == '\n') place = TPlace::kOutside;
        advance(c == '\\' ? 2 : 1);
        break;
      case TPlace::kLiteral:
        if (c == '\'' || c == '\n') place = TPlace::kOutside;
        advance(1);
        break;
      case TPlace::kMultiBasic:
      case TPlace::kMultiLiteral: {
        const bool basic = place == TPlace::kMultiBasic;
        if (StartsWith(text, i, basic ? "\"\"\"" : "'''")) {
          // Up to two more quotes belong to the string.
          size_t run = 3;
          while (run < 5 && i + run < text.size() && text[i + run] == c) ++run;
          // In """a""""" the run reaches 5: two quotes of content, then the closing three.
          advance(run);
          place = TPlace::kOutside;
        } else if (basic && c == '\\') {
          size_t j = i + 1;
          while (j < text.size() && (text[j] == ' ' || text[j] == '\t' || text[j] == '\r')) ++j;
          if (j < text.size() && text[j] == '\n') {
            // A line-ending backslash: the whitespace after it is skipped, and looked at.
            while (j < text.size() && (text[j] == ' ' || text[j] == '\t' || text[j] == '\r' || text[j] == '\n')) ++j;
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
