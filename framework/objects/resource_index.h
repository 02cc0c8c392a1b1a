// TResourceIndex: the index of a resource file, kept compact: one fixed 12-byte record per key
// (position, size, offset of the key) in key order, and every key's bytes in one shared block.
// An index read from its stored form keeps those bytes as the block, the rest of them dead space
// until removals compact it.
//
// Stored form (all little-endian):
//   count int16, limit int16 (room, not less than count), delta int16 (growth step),
//   count records: position uint32, size uint32, key (length byte n, n bytes),
//   duplicates byte (0).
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

struct TResourceItem {
  uint32_t Pos;   // offset of the stored object from the container start
  uint32_t Size;  // bytes of the stored object, type id included
  std::string_view Key;
};

class TResourceIndex {
 public:
  static constexpr size_t kMaxKey = 255;

  int Count() const { return static_cast<int>(Records.size()); }
  bool Full() const;
  int16_t Limit = 0;
  int16_t Delta = 8;
  uint8_t Duplicates = 0;

  TResourceItem At(int index) const;
  // True when key is present; index is then its place, otherwise where it would be inserted.
  bool Search(std::string_view key, int& index) const;
  // Inserts a new key at index (from Search); false when the index is full.
  bool Insert(int index, std::string_view key, uint32_t pos, uint32_t size);
  void Update(int index, uint32_t pos, uint32_t size);
  void Remove(int index);

  // Reads a stored index from the first of bytes and keeps them as the store of its keys; false
  // (index left empty) when they do not hold a whole, well-formed index. used receives the bytes
  // the index took.
  bool Parse(std::string bytes, size_t& used);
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

  std::string_view KeyOf(const Record& r) const;
  void DropDeadKeys();

  std::vector<Record> Records;
  std::string Keys;
  size_t DeadKeyBytes = 0;
};
