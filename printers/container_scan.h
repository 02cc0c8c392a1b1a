// A bounded, read-only walk over a resource-file container that names every problem it finds
// with its file offset. Used to vet a printer database before it is opened for writing, by
// `varnex-db check` and by `varnex-db keys`.
//
// Container layout (integers little-endian, offsets from the container start):
//   0   "FBPR"
//   4   container size: bytes from the start to the end of the index (the trailer not included)
//   8   index position
//   12  stored objects, one after another (replaced or deleted ones stay as dead space)
//   index position: count (16), capacity (16, >= count), growth step (16), then count records of
//       position (32), size (32, type id included), key (length byte and bytes), in ascending
//       byte order of the keys, without duplicates; then the duplicates byte, 0
//   container size: "FBBL", then container size + 8 (32)
// A container appended to another file (an executable) is found from the file's end: its last
// 8 bytes are the back link, whose length leads back to the header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TStream;

inline constexpr uint32_t kContainerHeaderSize = 12;

struct TScanProblem {
  uint32_t Offset;  // in the file
  std::string Text;
};

struct TScanIndexItem {
  uint32_t Pos;   // from the container start
  uint32_t Size;
  std::string_view Key;  // in the IndexBytes of its scan
};

// A scan owns the index bytes its items' keys point into: it can be moved, not copied.
struct TContainerScan {
  TContainerScan() = default;
  TContainerScan(TContainerScan&&) = default;
  TContainerScan& operator=(TContainerScan&&) = default;

  uint32_t FileSize = 0;
  uint32_t Start = 0;  // container start in the file
  bool HeaderFound = false;
  uint32_t ContainerSize = 0;
  uint32_t IndexPos = 0;
  uint16_t Count = 0;
  uint16_t Capacity = 0;
  uint16_t Delta = 0;
  std::vector<uint8_t> IndexBytes;     // the index as read
  std::vector<TScanIndexItem> Items;  // in index order
  std::vector<TScanProblem> Problems;

  bool Ok() const { return Problems.empty(); }
  void Problem(uint32_t offset, std::string text) { Problems.push_back({offset, std::move(text)}); }
};

// Reads header, back link and index from s. Without a header at offset 0 the container is looked
// for at the end of the file when findAppended is set. Items holds every index record that could
// be read, also when problems were found.
TContainerScan ScanContainer(TStream& s, bool findAppended);

// A key as it is shown in messages: in double quotes, bytes below 32 and from 127 as \xHH.
std::string QuoteKey(std::string_view key);
