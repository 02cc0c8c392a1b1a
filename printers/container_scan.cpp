// The bounded walk over a resource-file container.
#include "printers/container_scan.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "framework/objects/stream.h"
#include "printers/byte_cursor.h"

namespace {

constexpr char kHeaderMagic[4] = {'F', 'B', 'P', 'R'};
constexpr char kBackLinkMagic[4] = {'F', 'B', 'B', 'L'};
// Four bytes of magic and a 32-bit length.
constexpr uint32_t kBackLinkSize = 8;
// Count, capacity and growth step take 2 bytes each and the duplicates byte 1, so an index without
// records has 7 bytes.
constexpr uint32_t kEmptyIndexSize = 7;

// Arguments go through C varargs, so strings must be passed as char pointers. Text beyond 255
// characters is cut, which a long quoted key can cause.
std::string Format(const char* format, auto... args) {
  char buf[256];
  std::snprintf(buf, sizeof buf, format, args...);
  return buf;
}

// Reads count bytes at pos, or nothing when the stream fails.
bool ReadAt(TStream& s, uint32_t pos, void* buf, size_t count) {
  s.Seek(static_cast<int32_t>(pos));
  s.Read(buf, count);
  if (s.Ok()) return true;
  // Clears the stream's error state so that one failed read does not make the following ones fail
  // too.
  s.Reset();
  return false;
}

// The top byte is cast before shifting because it would otherwise be a signed int shifted into its
// sign bit. Bytes 1B 00 00 00 give 27.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// The container start: 0 when the file begins with a header, else the start named by a back
// link at the end of the file.
bool Locate(TStream& s, TContainerScan& scan, bool findAppended) {
  uint8_t head[4];
  // A header at offset 0 wins, even if the file also ends in a back link.
  if (scan.FileSize >= 4 && ReadAt(s, 0, head, 4) && std::memcmp(head, kHeaderMagic, 4) == 0) {
    scan.Start = 0;
    return true;
  }
  if (findAppended && scan.FileSize >= kBackLinkSize) {
    uint8_t link[kBackLinkSize];
    const uint32_t at = scan.FileSize - kBackLinkSize;
    if (ReadAt(s, at, link, kBackLinkSize) && std::memcmp(link, kBackLinkMagic, 4) == 0) {
      const uint32_t length = Le32(link + 4);
      // The length covers header, index and the back link itself, so the smallest possible value
      // is 12 + 7 + 8 = 27. The upper limit keeps the subtraction for Start from wrapping.
      if (length > scan.FileSize || length < kContainerHeaderSize + kEmptyIndexSize + kBackLinkSize) {
        scan.Problem(at + 4, Format("back link at the end of the file names a length of %u bytes, "
                                    "which does not fit the file of %u bytes",
                                    length, scan.FileSize));
        return false;
      }
      // In a file of 1000 bytes, a length of 100 puts the start at 900.
      scan.Start = scan.FileSize - length;
      if (ReadAt(s, scan.Start, head, 4) && std::memcmp(head, kHeaderMagic, 4) == 0) return true;
      scan.Problem(scan.Start, "back link at the end of the file leads to no \"FBPR\" header");
      return false;
    }
  }
  scan.Problem(0, findAppended ? "no \"FBPR\" header at the start and no back link at the end"
                               : "no \"FBPR\" header at the start");
  return false;
}

// Parses IndexBytes into Items. A bad count or a record cut short ends the parse, since what
// follows could not be located; a bad object range, key order or duplicates byte is recorded and
// reading goes on. Offsets in problems are file offsets, built from base and the cursor position.
void ReadIndex(TContainerScan& scan) {
  const uint32_t base = scan.Start + scan.IndexPos;
  TByteCursor in(scan.IndexBytes);
  scan.Count = in.U16();
  scan.Capacity = in.U16();
  scan.Delta = in.U16();
  // Count and capacity are signed 16-bit numbers, as in every collection.
  const auto count = static_cast<int16_t>(scan.Count);
  const auto capacity = static_cast<int16_t>(scan.Capacity);
  // A stored count of 0xFFFF reads as -1 and is refused here, before the loop would use it as
  // 65535.
  if (count < 0 || capacity < count) {
    scan.Problem(base, Format("index count %d %s", count,
                              count < 0 ? "is negative" : ("exceeds its capacity " + std::to_string(capacity)).c_str()));
    return;
  }
  const uint32_t objectsEnd = scan.IndexPos;
  // A record takes at least 9 bytes: two 32-bit numbers and the key's length byte. The limit keeps
  // a false count from reserving more than the index can hold; with 20 bytes left, at most 2 items
  // are reserved.
  scan.Items.reserve(std::min<size_t>(scan.Count, in.Left() / 9));
  for (uint16_t i = 0; i < scan.Count; ++i) {
    const uint32_t at = base + static_cast<uint32_t>(in.Pos());
    TScanIndexItem item;
    item.Pos = in.U32();
    item.Size = in.U32();
    // The key is a view into IndexBytes, so that vector must not be resized or changed while Items
    // is in use.
    item.Key = in.Str();
    // The cursor's failure sticks, so one check covers all three reads. The incomplete record is
    // not added to Items.
    if (in.Failed()) {
      scan.Problem(at, Format("index record %u of %u runs past the end of the container", i + 1,
                              scan.Count));
      return;
    }
    // Size includes the type id, hence at least 2 bytes. Position is compared with objectsEnd
    // before the subtraction so that it cannot wrap: with objectsEnd 100 and position 90, size 10
    // fits and 11 does not.
    if (item.Pos < kContainerHeaderSize || item.Size < 2 || item.Pos > objectsEnd ||
        item.Size > objectsEnd - item.Pos) {
      scan.Problem(at, Format("key %s: object at %u of %u bytes lies outside the objects (%u to %u)",
                              QuoteKey(item.Key).c_str(), item.Pos, item.Size, kContainerHeaderSize,
                              objectsEnd));
    }
    // Each key is compared with the one just before it, even if that one was itself out of order.
    // Keys b, a, c give one problem, at a.
    if (!scan.Items.empty() && !(scan.Items.back().Key < item.Key)) {
      scan.Problem(at, Format("key %s %s", QuoteKey(item.Key).c_str(),
                              scan.Items.back().Key == item.Key ? "appears twice" : "is out of order"));
    }
    // Records with a bad range or order are kept too, so callers must look at Problems before
    // relying on an item.
    scan.Items.push_back(item);
  }
  const uint32_t at = base + static_cast<uint32_t>(in.Pos());
  const uint8_t duplicates = in.U8();
  // A read past the end returns 0, which would pass for a valid duplicates byte, so failure is
  // checked first.
  if (in.Failed()) {
    scan.Problem(at, "index ends without its duplicates byte");
    return;
  }
  if (duplicates != 0) scan.Problem(at, Format("index duplicates byte is %u, not 0", duplicates));
  if (in.Left() != 0) {
    scan.Problem(at + 1, Format("index ends %zu bytes before the container size says", in.Left()));
  }
}

}  // namespace

// Quotes and backslashes are escaped as well, so a key cannot be confused with the surrounding
// quotes or an escape: a"b is shown as "a\x22b".
std::string QuoteKey(std::string_view key) {
  std::string out = "\"";
  // Unsigned, so bytes from 128 up compare as large values and print as two hex digits.
  for (unsigned char c : key) {
    if (c < 32 || c >= 127 || c == '"' || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Works from the outside in: locate the start, check the header fields, then the back link, then
// the index. A failure returns early where later steps would depend on the bad value, and the scan
// then holds what was found so far.
TContainerScan ScanContainer(TStream& s, bool findAppended) {
  TContainerScan scan;
  const int32_t size = s.GetSize();
  // A negative size counts as an empty file, which Locate then reports as having no header.
  scan.FileSize = size > 0 ? static_cast<uint32_t>(size) : 0;
  if (!Locate(s, scan, findAppended)) return scan;
  scan.HeaderFound = true;

  uint8_t header[kContainerHeaderSize];
  const uint32_t room = scan.FileSize - scan.Start;
  if (room < kContainerHeaderSize || !ReadAt(s, scan.Start, header, kContainerHeaderSize)) {
    scan.Problem(scan.Start, Format("file ends inside the header (%u bytes)", scan.FileSize));
    return scan;
  }
  scan.ContainerSize = Le32(header + 4);
  scan.IndexPos = Le32(header + 8);
  // The order matters: room is compared before the subtraction, which could otherwise wrap. With
  // 100 bytes from the start to the end of the file, the container may take 92, leaving 8 for the
  // back link.
  if (scan.ContainerSize < kContainerHeaderSize + kEmptyIndexSize ||
      scan.ContainerSize > room || room - scan.ContainerSize < kBackLinkSize) {
    scan.Problem(scan.Start + 4, Format("container size %u does not fit the file of %u bytes (at most %u)",
                                        scan.ContainerSize, scan.FileSize,
                                        room < kBackLinkSize ? 0 : room - kBackLinkSize));
    return scan;
  }
  // The size check above guarantees at least 19 bytes, so this subtraction cannot wrap. At exactly
  // 19 the only valid index position is 12, with no objects.
  if (scan.IndexPos < kContainerHeaderSize || scan.IndexPos > scan.ContainerSize - kEmptyIndexSize) {
    scan.Problem(scan.Start + 8, Format("index position %u out of range (%u to %u)", scan.IndexPos,
                                        kContainerHeaderSize, scan.ContainerSize - kEmptyIndexSize));
    return scan;
  }

  uint8_t link[kBackLinkSize];
  const uint32_t linkAt = scan.Start + scan.ContainerSize;
  // A missing or wrong back link is recorded without stopping, because the index can be read
  // without it. For a container size of 19 the expected length is 27.
  if (!ReadAt(s, linkAt, link, kBackLinkSize) || std::memcmp(link, kBackLinkMagic, 4) != 0) {
    scan.Problem(linkAt, "no \"FBBL\" back link at the end of the container");
  } else if (Le32(link + 4) != scan.ContainerSize + kBackLinkSize) {
    scan.Problem(linkAt + 4, Format("back link length %u, expected %u", Le32(link + 4),
                                    scan.ContainerSize + kBackLinkSize));
  }

  // The checks above keep this between 7 bytes and the container size, so a damaged header cannot
  // ask for more memory than the file has bytes.
  scan.IndexBytes.resize(scan.ContainerSize - scan.IndexPos);
  if (!ReadAt(s, scan.Start + scan.IndexPos, scan.IndexBytes.data(), scan.IndexBytes.size())) {
    scan.Problem(scan.Start + scan.IndexPos, "cannot read the index");
    return scan;
  }
  ReadIndex(scan);
  return scan;
}
