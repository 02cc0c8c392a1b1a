// The number grammar of the pitch line and the text it shows for a 6-byte real.
#include "editor/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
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

// Every 6-byte real is a binary fraction of at most 167 places (39 fraction bits below 2^-128),
// so that many decimals write it exactly.
constexpr int kExactDecimals = 167;

// The digits of |value| written exactly, and how many of them stand before the point.
struct TExactDigits {
  std::string Digits;
  size_t Whole = 0;
};

TExactDigits Exact(double value) {
  std::array<char, 256> buf;
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                               std::chars_format::fixed, kExactDecimals);
  std::string text(buf.data(), r.ptr);
  const size_t point = text.find('.');
  text.erase(point, 1);
  return {text, point};
}

// The first keep digits, rounded by the digit after them: since the digits are exact, a 5 there
// is at least the half, which goes away from zero. A carry out of the first digit adds a digit
// ("9995" kept to 3 gives "1000").
std::string Rounded(std::string_view digits, size_t keep) {
  std::string kept(digits.substr(0, keep));
  if (keep >= digits.size() || digits[keep] < '5') return kept;
  size_t i = kept.size();
  while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
  if (i == 0) {
    kept.insert(kept.begin(), '1');
  } else {
    ++kept[i - 1];
  }
  return kept;
}

std::string Sign(double value) { return std::signbit(value) ? "-" : ""; }

std::string Fixed(double value, int decimals) {
  const TExactDigits exact = Exact(value);
  const size_t places = static_cast<size_t>(decimals);
  const std::string digits = Rounded(exact.Digits, exact.Whole + places);
  const size_t whole = digits.size() - places;
  std::string text = Sign(value) + digits.substr(0, whole);
  if (places > 0) text += "." + digits.substr(whole);
  return text;
}

// d.dddE+XX with the given number of decimals, at least two exponent digits.
std::string Scientific(double value, int decimals) {
  const TExactDigits exact = Exact(value);
  const size_t first = std::min(exact.Digits.find_first_not_of('0'), exact.Digits.size() - 1);
  long exponent = static_cast<long>(exact.Whole) - static_cast<long>(first) - 1;
  const size_t keep = static_cast<size_t>(decimals) + 1;
  std::string digits = Rounded(std::string_view(exact.Digits).substr(first), keep);
  if (digits.size() > keep) {
    digits.pop_back();
    ++exponent;
  }
  if (digits == std::string(keep, '0')) exponent = 0;
  std::string text = Sign(value) + digits.substr(0, 1);
  if (keep > 1) text += "." + digits.substr(1);
  const std::string e = std::to_string(std::labs(exponent));
  return text + (exponent < 0 ? "E-" : "E+") + (e.size() < 2 ? "0" : "") + e;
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
