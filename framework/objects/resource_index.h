// TResourceIndex: the index of a resource file, kept compact: one fixed 12-byte record per key
// (position, size, offset of the key) in key order, and every key's bytes in one shared block.
// An index read from its stored form keeps those bytes as the block, the rest of them dead space
// until removals compact it.
//
// Stored form (all little-endian):
//   count uint16 (at most kMaxCollectionSize), limit uint16 (room, not less than count),
//   delta int16 (growth step), count records: position uint32, size uint32, key (length byte n,
//   n bytes), duplicates byte (0).
// Keys are unique, at most 255 bytes, ordered by plain unsigned byte comparison (a prefix first).
// Limit grows by Delta (at least 1) when an insertion finds the index full, as the framework's
// collections do, so a stored index keeps its bytes when read and written back; the index holds
// at most kMaxCollectionSize keys. Key views returned by At stay valid until the next change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"

struct TResourceItem {
  uint32_t Pos;   // offset of the stored object from the container start
  uint32_t Size;  // bytes of the stored object, type id included
  std::string_view Key;
};

class TResourceIndex {
 public:
  static constexpr size_t kMaxKey = 255;
  // The longest stored form: the most keys, each of the longest length.
  static constexpr size_t kMaxStoredSize = 6 + 32767 * (8 + 1 + kMaxKey) + 1;

  int Count() const { return static_cast<int>(Records.size()); }
  bool Full() const;
  uint16_t Limit = 0;
  int16_t Delta = 8;
  uint8_t Duplicates = 0;

  TResourceItem At(int index) const;
  // True when key is present; index is then its place, otherwise where it would be inserted.
  bool Search(std::string_view key, int& index) const;
  // Inserts a new key at index (from Search); false when the index is full.
  bool Insert(int index, std::string_view key, uint32_t pos, uint32_t size);
  void Update(int index, uint32_t pos, uint32_t size);
  void Remove(int index);

  // Reads the stored index that fills bytes exactly and keeps them as the store of its keys,
  // checking it as it goes. Each problem is added to problems (kDamaged) with its offset, taken
  // as `at` plus the offset in bytes; every object must lie between the container header and
  // objectsEnd. The records up to the first one that cannot be read are kept, also after other
  // problems; the index is whole and sound when no problem was added.
  void Read(std::string bytes, uint32_t at, uint32_t objectsEnd, std::vector<platform::TError>& problems);
  // Appends the stored form (StoredSize() bytes) to out, leaving room for a few bytes more.
  void AppendTo(std::string& out) const;
  // Bytes of the stored form.
  size_t StoredSize() const;

 private:
  struct Record {
    uint32_t Pos;
    uint32_t Size;
    uint32_t KeyAt;  // offset of the key's length byte in Keys
  };

  static std::string_view KeyIn(std::string_view keys, const Record& r);
  std::string_view KeyOf(const Record& r) const;
  void DropDeadKeys();

  std::vector<Record> Records;
  std::string Keys;
  size_t DeadKeyBytes = 0;
};

// A key as it is shown in messages: in double quotes, bytes below 32 and from 127, the quote and
// the backslash as \xHH.
std::string QuoteKey(std::string_view key);
