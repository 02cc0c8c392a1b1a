// TPrnEntryList: the entries of one list of a printer record, sorted by name without duplicates.
//
// Names are compared in their first 20 characters, byte by byte as unsigned values, a prefix
// first, case included ("ESC" and "Esc" differ); an empty name sorts before every other. An
// entry whose name equals one already present is not inserted. A new list has room for one
// entry and grows by one. Loading keeps the stored order.
//
// Stored form (stream type 20055; inside a printer record without the type id): count (16),
// capacity (16, not less than count), growth step (16), count stored entries (type id and
// fields), the duplicates byte 0.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "framework/objects/sorted_collection.h"
#include "printers/prn_entry.h"

// The order of entry names: -1, 0 or 1 as a sorts before, with or after b. Inline, eight bytes
// at a time, then byte by byte, rather than memcmp: names are short, and opening a database
// compares every pair of neighbours in every list.
inline int CompareEntryNames(std::string_view a, std::string_view b) {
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

class TPrnEntryList : public TSortedCollectionOf<TPrnEntry> {
 public:
  TPrnEntryList() : TSortedCollectionOf(1, 1) {}
  explicit TPrnEntryList(TStream& s) { Load(s); }

  uint16_t ObjType() const override { return idPrnEntryList; }
  std::string_view KeyOf(const TPrnEntry& item) const override { return item.Name; }
  int Compare(std::string_view key1, std::string_view key2) const override;
};
