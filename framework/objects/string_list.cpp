// TStringList and TStrListMaker: the bounded reader, the lookup and the builder.
#include "framework/objects/string_list.h"

#include <algorithm>

#include "framework/objects/collection.h"
#include "framework/objects/stream.h"

namespace {

// Writes and reads numbered strings as one block of strings followed by an index of key ranges.
// TStrListMaker gathers both in memory and stores them; the TStringList constructor loads only the
// index and remembers where the block begins. Its Get and Store go back to that stream, moving its
// position, and give no text while it is in error.
void WriteIndex(TStream& s, const std::vector<TStrIndexRec>& index) {
  s.WriteI16(static_cast<int16_t>(index.size()));
  std::vector<uint8_t> bytes;
  bytes.reserve(index.size() * 6);
  for (const TStrIndexRec& r : index) {
    for (uint16_t v : {r.Key, r.Count, r.Offset}) {
      bytes.push_back(static_cast<uint8_t>(v));
      bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
  }
  if (!bytes.empty()) s.Write(bytes.data(), bytes.size());
}

}  // namespace

// Each early return leaves Index empty, so after a failed load Get finds no record and gives "".
TStringList::TStringList(TStream& s) : Stream(&s) {
  Size = s.ReadU16();
  BasePos = s.GetPos();
  if (!s.Ok()) return;
  // Added in 64 bits, since a position near the int32 limit plus Size could overflow.
  if (static_cast<int64_t>(BasePos) + Size > s.GetSize()) {
    s.Error(stReadError, 0);
    return;
  }
  s.Seek(BasePos + Size);
  const int16_t count = s.ReadI16();
  if (!s.Ok()) return;
  // Tested before the buffer is allocated, so a false count cannot ask for more memory than the
  // stream has bytes left: 3 records need 18.
  if (count < 0 || static_cast<int64_t>(count) * 6 > static_cast<int64_t>(s.GetSize()) - s.GetPos()) {
    s.Error(stReadError, 0);
    return;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(count) * 6);
  if (!bytes.empty()) s.Read(bytes.data(), bytes.size());
  if (!s.Ok()) return;
  Index.resize(static_cast<size_t>(count));
  auto word = [&](size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
  for (size_t i = 0; i < Index.size(); ++i) {
    Index[i] = {word(6 * i), word(6 * i + 2), word(6 * i + 4)};
  }
}

std::string TStringList::Get(uint16_t key) const {
  TStream& s = *Stream;
  for (const TStrIndexRec& r : Index) {
    if (key < r.Key || key - r.Key >= r.Count) continue;
    uint32_t at = r.Offset;
    // Strings have no offsets of their own, so the walk goes from length to length. With "ab" and
    // "c" at offset 0 under keys 10 and 11, key 11 reads length 2, moves to 3 and reads "c" there.
    for (int skip = key - r.Key; skip >= 0; --skip) {
      if (at >= Size) return {};
      s.Seek(BasePos + static_cast<int32_t>(at));
      const uint8_t length = s.ReadU8();
      if (!s.Ok() || at + 1 + length > Size) return {};
      if (skip == 0) {
        std::string text(length, '\0');
        if (length > 0) s.Read(text.data(), length);
        return s.Ok() ? text : std::string();
      }
      at += 1 + length;
    }
  }
  return {};
}

void TStringList::Store(TStream& s) const {
  // The whole block is read before anything is written, so a failing source leaves no partial list
  // in s.
  std::string block(Size, '\0');
  Stream->Seek(BasePos);
  if (Size > 0) Stream->Read(block.data(), block.size());
  if (!Stream->Ok()) {
    s.Error(stWriteError, 0);
    return;
  }
  s.WriteU16(Size);
  if (Size > 0) s.Write(block.data(), block.size());
  WriteIndex(s, Index);
}

bool TStrListMaker::Put(uint16_t key, std::string_view text) {
  text = text.substr(0, 255);
  // Keeps the block size and every record's offset within 16 bits. Both refusals come before any
  // change.
  if (Strings.size() + 1 + text.size() > 0xFFFF) return false;
  // Keys 5, 6, 7 and 9 give two records, 5 with Count 3 and 9 with Count 1. The sum is an int, so
  // after key 65535 it is 65536 and key 0 does not continue the record.
  const bool continues = !Index.empty() && Index.back().Count < kMaxKeysPerRecord &&
                         key == Index.back().Key + Index.back().Count;
  if (!continues) {
    if (Index.size() >= static_cast<size_t>(kMaxCollectionSize)) return false;
    Index.push_back({key, 0, static_cast<uint16_t>(Strings.size())});
  }
  Strings.push_back(static_cast<char>(text.size()));
  Strings.append(text);
  ++Index.back().Count;
  return true;
}

void TStrListMaker::Store(TStream& s) const {
  s.WriteU16(static_cast<uint16_t>(Strings.size()));
  if (!Strings.empty()) s.Write(Strings.data(), Strings.size());
  WriteIndex(s, Index);
}
