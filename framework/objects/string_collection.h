// TStringCollection: a sorted collection of strings, in plain byte order, without duplicates
// (id 51). Stored form: Count, Limit, Delta (int16 each), the strings as length-prefixed
// strings, the Duplicates byte.
#pragma once

#include <string>
#include <string_view>

#include "framework/objects/sorted_collection.h"

inline constexpr uint16_t idStringCollection = 51;

class TStringCollection : public TSortedCollectionOf<std::string> {
 public:
  TStringCollection(int16_t limit, int16_t delta) : TSortedCollectionOf(limit, delta) {}
  explicit TStringCollection(TStream& s) { Load(s); }

  uint16_t ObjType() const override { return idStringCollection; }
  std::string_view KeyOf(const std::string& item) const override { return item; }
};
