// The printable notation of printer control codes.
//
// A code is raw bytes; its text names the control bytes that have a common name (ESC, CR, LF ...,
// each set off by blanks), writes any byte as "$" with two hexadecimal digits, and shows every
// other byte as itself. Blanks in a text only separate; a space byte is written SP or $20.
//
// Invariant: TextToCode(CodeToText(c)) == c for every code c that does not end in a space byte
// and whose text fits in 255 characters. To keep it, CodeToText writes in the "$" form every
// byte that would otherwise read back as something else: a "$" followed by a hexadecimal-digit
// character, and the first letter of a run of letters that TextToCode would take for a name or
// an abbreviation of one ("ESC", "es", "DEL", "DC1" ...). When a text would be longer than 255
// characters it ends after the last whole byte that fits, so it never reads back as bytes that
// were not in the code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Longest text of a code; also the longest text TextToCode reads.
inline constexpr size_t kMaxCodeText = 255;

// The text shown for a code: at most 255 characters, no blank at either end.
std::string CodeToText(std::string_view code);

// The bytes of a typed text (only its first 255 characters are read): at most one byte per
// character, never ending in the byte 32.
std::string TextToCode(std::string_view text);
