// Trimming.
#include "platform/strings.h"

namespace platform {

// Both trims give an empty string when nothing but ch is found, or nothing at all.
std::string TrimLeft(std::string_view s, char ch) {
  const size_t first = s.find_first_not_of(ch);
  return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string TrimRight(std::string_view s, char ch) {
  const size_t last = s.find_last_not_of(ch);
  // An index becomes a length: "a00" without '0' keeps 1.
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

}  // namespace platform
