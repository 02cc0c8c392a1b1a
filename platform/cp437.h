// Code page 437 and Unicode: the screen keeps CP437 bytes, the terminal speaks UTF-8.
//
// Every byte has a glyph, the PC's own: 01h-1Fh are the symbols (☺ ☻ ♥ ... ▲ ▼), 7Fh is ⌂,
// B0h-DFh the shades and box drawing, FFh a no-break space; 00h shows as a blank. The mapping
// back accepts every codepoint that some byte shows (plus a few look-alikes such as Greek beta
// for E1h); a codepoint with no CP437 form has none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The codepoint shown for a CP437 byte.
char32_t Cp437ToUnicode(uint8_t ch);
// The CP437 byte that shows codepoint c, if there is one.
std::optional<uint8_t> UnicodeToCp437(char32_t c);

// The UTF-8 form of a CP437 byte's glyph (1 to 3 bytes), precomputed.
std::string_view Cp437Utf8(uint8_t ch);
// Appends the UTF-8 form of c (c must be a Unicode scalar value).
void AppendUtf8(std::string& out, char32_t c);

// A CP437 string as UTF-8 text.
std::string Cp437ToUtf8(std::string_view cp437);
// UTF-8 text as CP437: characters with no CP437 form and malformed bytes are left out.
std::string Utf8ToCp437(std::string_view utf8);

// One UTF-8 character at the start of bytes.
struct Utf8Char {
  enum Status : uint8_t { Complete, Incomplete, Invalid };
  Status status = Invalid;
  char32_t codepoint = 0;
  int length = 1;  // bytes consumed when Complete; bytes to drop when Invalid
};
// Decodes the character at the start of a non-empty byte string. Overlong forms, surrogates and
// values past U+10FFFF are Invalid; a correct prefix cut short is Incomplete.
Utf8Char DecodeUtf8(std::string_view bytes);

}  // namespace platform
