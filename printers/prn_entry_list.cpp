// Name order of printer entries: the first 20 characters in plain byte order.
#include "printers/prn_entry_list.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

// Eight bytes at a time, then byte by byte, rather than memcmp: names are short, and opening a
// database compares every pair of neighbours in every list.
int CompareEntryNames(std::string_view a, std::string_view b) {
  const size_t na = std::min(a.size(), kMaxEntryName);
  const size_t nb = std::min(b.size(), kMaxEntryName);
  const size_t n = std::min(na, nb);
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) {
      // The first byte that differs, in memory order.
      const uint64_t diff = x ^ y;
      i += static_cast<size_t>(std::endian::native == std::endian::little ? std::countr_zero(diff)
                                                                          : std::countl_zero(diff)) / 8;
      return static_cast<uint8_t>(a[i]) < static_cast<uint8_t>(b[i]) ? -1 : 1;
    }
  }
  for (; i < n; ++i) {
    const auto x = static_cast<uint8_t>(a[i]);
    const auto y = static_cast<uint8_t>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return na < nb ? -1 : na > nb ? 1 : 0;
}

int TPrnEntryList::Compare(std::string_view key1, std::string_view key2) const { return CompareEntryNames(key1, key2); }
