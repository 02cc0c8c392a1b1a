// A guard in front of toml++ 3.3, which assumes two things of its input that a text given to
// import need not hold:
//   - The text is UTF-8. Every byte is checked: no stray or missing continuation byte, no
//     overlong form, no surrogate, nothing past U+10FFFF.
//   - No character that is not ASCII stands where the parser asks whether it is whitespace.
//     There many such characters (U+00A1 to U+0499 among them, so "ä") reach a branch it marks
//     as unreachable: undefined behaviour, a crash at best. The parser asks that of every
//     character it reads outside strings and comments, and after the backslash that ends a line
//     of a multi-line string. TOML allows no such character in those places anyway, so the
//     guard refuses them.
// Where the parser reads outside strings is told by the quotes, the comments and the escapes,
// and by where a string can begin at all: at the start of a line (a key), after "=", "[", ",",
// "{" or "." with blanks, newlines or comments between. Elsewhere a quote begins no string: the
// parser reads on over it as part of a bare value (a number, a date) and sees the characters
// behind it, so the guard does the same.
//
// The guard reads the text in parts, each of whole lines, so that a text of any length passes
// through it in pieces; what it learns on the way is where the top-level table headers stand
// (a "[" or "[[" that begins a line outside every string, array and inline table), so that the
// text can be cut there and each piece given to the parser on its own.
//
// A refusal names the line and the column (in characters, as the parser counts them) of the
// first byte that is wrong, in text order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/varnex-db/export_format.h"

// A top-level table header ("[a.b]" or "[[a.b]]") met by the guard.
struct TTableHeader {
  size_t Offset = 0;  // where its line begins, in the part given to Check
  int Line = 1;       // that line in the whole text
  int Keys = 1;       // the keys of its name: 2 for [printer."NAME"]
};

class TTomlGuard {
 public:
  // Checks the next part of the text: whole lines, each with its newline, except that the last
  // part may end in a line without one. False, with error, at the first byte that is wrong; the
  // guard then checks nothing more. Every header whose name ends in the part is added to headers.
  bool Check(std::string_view part, TTextError& error, std::vector<TTableHeader>& headers);

 private:
  enum class TPlace { kOutside, kComment, kBasic, kLiteral, kMultiBasic, kMultiLiteral };

  TPlace Place = TPlace::kOutside;
  int Line = 1;
  bool Failed = false;
  // Outside strings: what tells whether a string may begin here (see above).
  bool LineStart = true;
  char Last = 0;         // the last character outside strings and comments that is not blank
  bool Keys = true;      // keys are read here, not values
  std::string Brackets;  // the arrays, table headers and inline tables open here
  // In a multi-line basic string, after a line-ending backslash: the whitespace it skips.
  bool SkippingBlanks = false;
  // The top-level table header being read: where its line begins, and the dots of its name.
  bool InHeader = false;
  TTableHeader Header;
};
