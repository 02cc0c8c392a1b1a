// String helpers: trimming a given character from either end.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// S without every leading Ch.
std::string TrimLeft(std::string_view s, char ch);
// S without every trailing Ch.
std::string TrimRight(std::string_view s, char ch);

}  // namespace platform
