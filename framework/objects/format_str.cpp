// FormatStr: one pass over the format, one conversion at a time.
#include "framework/objects/format_str.h"

#include <algorithm>

namespace {

// Expands a format string left to right into one output string. Plain characters are copied at
// once; a "%" starts a parse of flags, width and type, after which one argument is turned into a
// sign and a text and padded to the width. The argument cursor moves only when a conversion takes
// an argument or "#" sets it, so "%%" and unknown types leave it where it was. kMissing stands in
// for an argument past the end of the list.
const TFormatArg kMissing{std::string_view()};

std::string Hex(uint32_t v) {
  std::string out;
  do {
    out.insert(out.begin(), "0123456789ABCDEF"[v & 0xF]);
    v >>= 4;
  } while (v != 0);
  return out;
}

}  // namespace

std::string FormatStr(std::string_view format, std::span<const TFormatArg> args) {
  std::string out;
  size_t next = 0;
  size_t i = 0;
  while (i < format.size()) {
    const char ch = format[i++];
    if (ch != '%') {
      out.push_back(ch);
      continue;
    }
    // Index of the "%" itself, so that an unfinished or unknown conversion can be copied whole,
    // with its flags and width.
    const size_t start = i - 1;
    bool left = false;
    bool zero = false;
    for (; i < format.size() && (format[i] == '-' || format[i] == '0'); ++i) {
      (format[i] == '-' ? left : zero) = true;
    }
    size_t width = 0;
    for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
      // Capping at every digit keeps the product small however many digits follow: 999999 goes 9,
      // 99, 255, 255 and stays there.
      width = std::min<size_t>(width * 10 + static_cast<size_t>(format[i] - '0'), 255);
    }
    if (i >= format.size()) {
      out.append(format.substr(start));
      break;
    }
    const char type = format[i++];
    if (type == '#') {
      next = width;
      continue;
    }
    if (type == '%') {
      out.push_back('%');
      continue;
    }
    if (type != 's' && type != 'd' && type != 'x' && type != 'c') {
      out.append(format.substr(start, i - start));
      continue;
    }
    const TFormatArg& arg = next < args.size() ? args[next] : kMissing;
    ++next;
    std::string text;
    std::string sign;
    const int32_t number = arg.IsText ? 0 : arg.Number;
    switch (type) {
      case 's':
        text = arg.IsText ? arg.Text : std::to_string(arg.Number);
        break;
      case 'c':
        text.assign(1, arg.IsText ? (arg.Text.empty() ? '\0' : arg.Text[0]) : static_cast<char>(number));
        break;
      case 'd':
        if (number < 0) sign = "-";
        // Widened before negating, because 2147483648 does not fit an int32_t.
        text = std::to_string(number < 0 ? -static_cast<int64_t>(number) : number);
        break;
      case 'x':
        text = Hex(static_cast<uint32_t>(number));
        break;
    }
    const size_t length = sign.size() + text.size();
    // The sizes are unsigned, so the subtraction is made only when the text is shorter than the
    // width.
    const size_t pad = width > length ? width - length : 0;
    if (left) {
      out += sign + text;
      out.append(pad, ' ');
    } else if (zero) {
      // The sign goes before the fill: -42 in "%05d" gives "-", then 5 - 3 = 2 zeros, then "42".
      out += sign;
      out.append(pad, '0');
      out += text;
    } else {
      out.append(pad, ' ');
      out += sign + text;
    }
  }
  return out;
}
