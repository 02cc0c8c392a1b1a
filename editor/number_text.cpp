// The number grammar of the pitch line and the text it shows for a 6-byte real.
#include "editor/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the parts of a number lie in its text; valid only when the whole text is one number.
struct TNumberParts {
  bool Valid = false;
  bool Negative = false;
  std::string_view Mantissa;  // digits and the point, without the sign
  long Exponent = 0;          // saturated far beyond any value a 6-byte real can hold
};

TNumberParts Split(std::string_view text) {
  TNumberParts parts;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) parts.Negative = text[i++] == '-';
  const size_t start = i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return parts;
  parts.Mantissa = text.substr(start, i - start);
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size() || !IsDigit(text[i])) return parts;
    long exponent = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      exponent = std::min(exponent * 10 + (text[i] - '0'), 100000L);
    }
    parts.Exponent = negative ? -exponent : exponent;
  }
  parts.Valid = i == text.size();
  return parts;
}

// The decimal order of magnitude of the first digit that is not 0 (the value is about
// 10^order); nothing for a mantissa that is all zeros.
bool LeadingOrder(const TNumberParts& parts, long& order) {
  const std::string_view m = parts.Mantissa;
  const size_t point = std::min(m.find('.'), m.size());
  for (size_t i = 0; i < m.size(); ++i) {
    if (m[i] == '.' || m[i] == '0') continue;
    const long place = i < point ? static_cast<long>(point - i - 1) : -static_cast<long>(i - point);
    order = place + parts.Exponent;
    return true;
  }
  return false;
}

std::string Fixed(double value, int decimals) {
  std::array<char, 64> buf;
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                               std::chars_format::fixed, decimals);
  return std::string(buf.data(), r.ptr);
}

std::string Scientific(double value, int digits) {
  std::array<char, 64> buf;
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                               std::chars_format::scientific, digits);
  std::string text(buf.data(), r.ptr);
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

}  // namespace

TParsedNumber ParseNumber(std::string_view text) {
  const TNumberParts parts = Split(text);
  if (!parts.Valid) return {};
  long order = 0;
  if (!LeadingOrder(parts, order)) return {TNumberKind::kNumber, Real48{}};
  // Beyond the orders a double can reach the value is too large or rounds to 0 at once.
  if (order > 400) return {TNumberKind::kTooLarge, Real48{}};
  if (order < -400) return {TNumberKind::kNumber, Real48{}};
  std::string plain(parts.Mantissa);
  plain += 'e';
  plain += std::to_string(parts.Exponent);
  double value = 0;
  const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    if (order > 0) return {TNumberKind::kTooLarge, Real48{}};
    value = 0;
  }
  const std::optional<Real48> real = Real48::FromDouble(parts.Negative ? -value : value);
  if (!real) return {TNumberKind::kTooLarge, Real48{}};
  return {TNumberKind::kNumber, *real};
}

std::string FormatNumber(const Real48& value, size_t width) {
  const double v = value.ToDouble();
  for (int decimals = 2; decimals >= 0; --decimals) {
    std::string text = Fixed(v, decimals);
    if (text.size() <= width) return text;
  }
  std::string text;
  for (int digits = static_cast<int>(width); digits >= 0; --digits) {
    text = Scientific(v, digits);
    if (text.size() <= width) break;
  }
  return text;
}
