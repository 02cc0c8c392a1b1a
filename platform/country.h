// Country-dependent upper case for CP437 text. The table is built in: a to z become A to Z, and
// every CP437 letter at 80h or above that has a CP437 upper-case form becomes it (ç Ç, ü Ü, é É,
// ä Ä, å Å, æ Æ, ö Ö, ñ Ñ, σ Σ, φ Φ); every other byte stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace platform {

char NatUpCase(char ch);
std::string NatUpperCase(std::string_view s);

}  // namespace platform
