// The entry classes, listed once: what works on any entry by its stream type (the byte walker's
// layouts, the export text, a new entry of a class named by its type) goes through this list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

#include "printers/prn_entry.h"

template <class... Classes>
struct TEntryClassList {
  // Calls f(c) with a pointer c of each class's type (a null pointer: only its type counts), in
  // list order.
  template <class F>
  static constexpr void ForEach(F&& f) {
    (f(static_cast<Classes*>(nullptr)), ...);
  }
};
using TEntryClasses = TEntryClassList<TPrnEntry, TPrnMode, TPrnCode, TPrnFont, TPrnOption>;

// Calls f(field, value) for each field of entry (TPrnEntry or const TPrnEntry), as the class of
// its stream type describes them.
template <class Entry, class F>
void ForEachEntryField(Entry& entry, F&& f) {
  const uint16_t type = entry.ObjType();
  TEntryClasses::ForEach([&](auto* c) {
    using Class = std::remove_pointer_t<decltype(c)>;
    using Object = std::conditional_t<std::is_const_v<Entry>, const Class, Class>;
    if (type == Class::Type) ForEachField(static_cast<Object&>(entry), f);
  });
}

// A new entry of stream type `type` with every field empty, or nullptr for a type that is not an
// entry's.
std::unique_ptr<TPrnEntry> NewEntry(uint16_t type);

// The stored fields of each entry type, for readers that walk stored bytes without building
// objects (checks, the bounded scan on opening a database).
struct TEntryLayout {
  uint16_t Type;
  const char* ClassName;
  std::span<const TFieldKind> Fields;
};

// The layout of an entry type id, or nullptr for an id that is not an entry.
const TEntryLayout* FindEntryLayout(uint16_t type);

// The most bytes one stored entry can take: its type id and each field at its longest.
inline constexpr size_t kLongestStoredEntry = [] {
  size_t longest = 0;
  TEntryClasses::ForEach([&longest](auto* c) {
    size_t size = 2;
    for (const TFieldKind kind : kFieldKinds<std::remove_pointer_t<decltype(c)>>) {
      size += IsStoredString(kind) ? 256 : FixedStoredSize(kind);
    }
    longest = std::max(longest, size);
  });
  return longest;
}();
