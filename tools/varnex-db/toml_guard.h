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
// Every refusal names the line and the column (in characters, as the parser counts them) of the
// first byte that is wrong.
#pragma once

#include <string_view>

#include "tools/varnex-db/export_format.h"

// False, with error, when text is not UTF-8 or holds a character that is not ASCII where the
// parser looks at it as above.
bool CheckTextForParser(std::string_view text, TTextError& error);
