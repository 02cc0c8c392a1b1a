// FormatStr: the framework's string formatter.
//
// A conversion is "%", flags, width, type:
//   "-"  left-align in the width (default: right-align)
//   "0"  fill the width with "0" instead of blanks (after a "-" sign)
//   width  decimal digits, at most 255
//   s  the argument as text          d  decimal, "-" for negative numbers
//   x  hexadecimal, upper case, of the 32-bit value
//   c  the character whose code is the argument's low byte
//   #  no output: the next argument is the one numbered by the width, so "%0#" goes back to
//      the first argument and the same value is formatted again
//   %  a "%" itself
// Arguments are numbers or texts (TFormatArg). A number given to %s is written in decimal; a
// text given to %d or %x counts as 0, to %c as its first character. An argument missing from
// the list counts as an empty text. Any other character after "%" is copied with its "%".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

class TFormatArg {
 public:
  TFormatArg(int32_t number) : Number(number), IsText(false) {}
  TFormatArg(std::string_view text) : Text(text), IsText(true) {}
  TFormatArg(const char* text) : Text(text), IsText(true) {}
  TFormatArg(const std::string& text) : Text(text), IsText(true) {}

  int32_t Number = 0;
  std::string Text;
  bool IsText;
};

std::string FormatStr(std::string_view format, std::span<const TFormatArg> args);
inline std::string FormatStr(std::string_view format, std::initializer_list<TFormatArg> args) {
  return FormatStr(format, std::span<const TFormatArg>(args.begin(), args.size()));
}
