// A guard in front of toml++ 3.3: where that version looks at a character that is not ASCII to
// see whether it is whitespace (anywhere outside strings and comments, and after the backslash
// that ends a line of a multi-line string), many such characters (U+00A1 to U+0499 among them,
// so "ä") reach a branch it marks as unreachable: undefined behaviour, a crash at best. TOML
// allows no such character in those places anyway, so the guard refuses them, with their
// position, before the text reaches the parser. It follows only what tells those places apart:
// comments, the four kinds of strings and their escapes.
#pragma once

#include <string_view>

#include "tools/varnex-db/export_format.h"

// False, with error, when text holds a character that is not ASCII outside strings and
// comments, or right after a line-ending backslash of a multi-line string.
bool CheckOutsideStrings(std::string_view text, TTextError& error);
