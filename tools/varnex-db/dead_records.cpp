// FindDeadRecords: the dead space of a database walked for printer records and old index records.
#include "tools/varnex-db/dead_records.h"

#include <algorithm>
#include <span>
#include <unordered_map>

#include "framework/objects/resource_container.h"
#include "framework/objects/stream.h"
#include "printers/printer.h"
#include "printers/printer_database.h"
#include "printers/printer_scan.h"

namespace {

// Finds deleted printers by reading the whole file into memory and searching the bytes that
// neither the index nor the objects it names occupy. DeadRanges works out those gaps, a first pass
// collects the printer records in them, and a second pass looks through the same gaps for old
// index records that still give a found record its name. The names must come second, since they
// are matched by the position and size of records already found.
uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint64_t Le64(const std::string& b, size_t at) { return Le32(b, at) | static_cast<uint64_t>(Le32(b, at + 4)) << 32; }

struct TRange {
  size_t Begin;
  size_t End;
};

// The dead ranges of a file of `size` bytes whose objects end at indexPos and whose back link
// ends at linkEnd.
std::vector<TRange> DeadRanges(const TResourceIndex& index, size_t indexPos, size_t linkEnd, size_t size) {
  std::vector<TRange> live;
  for (int i = 0; i < index.Count(); ++i) live.push_back({index.At(i).Pos, size_t{index.At(i).Pos} + index.At(i).Size});
  std::sort(live.begin(), live.end(), [](const TRange& a, const TRange& b) { return a.Begin < b.Begin; });
  std::vector<TRange> dead;
  size_t at = kContainerHeaderSize;
  for (const TRange& r : live) {
    if (r.Begin > at) dead.push_back({at, r.Begin});
    // The maximum keeps the sweep from stepping back when ranges overlap: after 100-200, a range
    // 120-150 leaves it at 200.
    at = std::max(at, r.End);
  }
  if (indexPos > at) dead.push_back({at, indexPos});
  if (size > linkEnd) dead.push_back({linkEnd, size});
  return dead;
}

}  // namespace

platform::TError FindDeadRecords(const TPrinterDatabase& db, std::vector<TDeadRecord>& records) {
  platform::TError error;
  const std::unique_ptr<TStream> s = TPrinterDatabase::OpenForReading(db.FileName(), error);
  if (!s) return error;
  std::string bytes(static_cast<size_t>(std::max<int32_t>(s->GetSize(), 0)), '\0');
  s->Read(bytes.data(), bytes.size());
  if (!s->Ok() || bytes.size() < kSmallestContainer) {
    return {platform::TErrorCode::kIo, db.FileName(), "cannot read the file"};
  }
  // The database opened, so its header is sound.
  const size_t indexPos = Le32(bytes, 8);
  const size_t linkEnd = size_t{Le32(bytes, 4)} + kContainerBackLinkSize;
  const std::vector<TRange> dead = DeadRanges(db.Index(), indexPos, linkEnd, bytes.size());

  records.clear();
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  for (const TRange& r : dead) {
    for (size_t at = r.Begin; at + 2 <= r.End;) {
      // The id is stored low byte first. The span ends with the gap, so the walk cannot run on
      // into live bytes.
      const size_t length = data[at] == (idPrinter & 0xFF) && data[at + 1] == (idPrinter >> 8)
                                ? PrinterRecordLength(std::span(data + at, r.End - at))
                                : 0;
      if (length == 0) {
        ++at;
        continue;
      }
      records.push_back({static_cast<uint32_t>(at), bytes.substr(at, length), std::nullopt});
      at += length;
    }
  }
  // Old index records: position and size of a dead record, then its key, all in dead space.
  std::unordered_map<uint64_t, size_t> wanted;
  for (size_t i = 0; i < records.size(); ++i) {
    // Packed as Le64 reads an index record: position 150 and size 40 give 40 << 32 | 150.
    wanted[records[i].Pos | static_cast<uint64_t>(records[i].Bytes.size()) << 32] = i;
  }
  for (const TRange& r : dead) {
    // Nine bytes are position, size and key length. An old index record may start at any offset,
    // so this steps by one.
    for (size_t at = r.Begin; at + 9 <= r.End; ++at) {
      const auto found = wanted.find(Le64(bytes, at));
      if (found == wanted.end()) continue;
      const size_t keyLength = data[at + 8];
      // A later match in the file replaces an earlier name.
      if (at + 9 + keyLength <= r.End) records[found->second].OldName = bytes.substr(at + 9, keyLength);
    }
  }
  return {};
}
