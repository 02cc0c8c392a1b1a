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

#include <string_view>

#include "framework/objects/sorted_collection.h"
#include "printers/prn_entry.h"

// The order of entry names: -1, 0 or 1 as a sorts before, with or after b.
int CompareEntryNames(std::string_view a, std::string_view b);

class TPrnEntryList : public TSortedCollectionOf<TPrnEntry> {
 public:
  TPrnEntryList() : TSortedCollectionOf(1, 1) {}
  explicit TPrnEntryList(TStream& s) { Load(s); }

  uint16_t ObjType() const override { return idPrnEntryList; }
  std::string_view KeyOf(const TPrnEntry& item) const override { return item.Name; }
  int Compare(std::string_view key1, std::string_view key2) const override;
};
