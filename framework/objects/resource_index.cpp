// TResourceIndex: search, change, and the bounded reader and the writer of the stored form.
#include "framework/objects/resource_index.h"

#include <algorithm>

#include "framework/objects/collection.h"
#include "framework/objects/sorted_collection.h"
#include "framework/objects/stream.h"

namespace {

uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

int16_t I16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

void PutI16(std::string& out, int16_t v) {
  out.push_back(static_cast<char>(v));
  out.push_back(static_cast<char>(static_cast<uint16_t>(v) >> 8));
}

}  // namespace

std::string_view TResourceIndex::KeyOf(const Record& r) const {
  return std::string_view(Keys).substr(r.KeyAt + 1, static_cast<uint8_t>(Keys[r.KeyAt]));
}

TResourceItem TResourceIndex::At(int index) const {
  const Record& r = Records[static_cast<size_t>(index)];
  return {r.Pos, r.Size, KeyOf(r)};
}

bool TResourceIndex::Search(std::string_view key, int& index) const {
  auto it = std::lower_bound(Records.begin(), Records.end(), key, [&](const Record& r, std::string_view k) {
    return CompareBytes(KeyOf(r), k) < 0;
  });
  index = static_cast<int>(it - Records.begin());
  return it != Records.end() && KeyOf(*it) == key;
}

bool TResourceIndex::Full() const { return Count() >= kMaxCollectionSize; }

bool TResourceIndex::Insert(int index, std::string_view key, uint32_t pos, uint32_t size) {
  if (Full() || index < 0 || index > Count()) return false;
  if (Count() >= Limit) {
    Limit = static_cast<int16_t>(std::min<int>(Limit + std::max<int>(Delta, 1), kMaxCollectionSize));
  }
  key = key.substr(0, kMaxKey);
  const auto keyAt = static_cast<uint32_t>(Keys.size());
  Keys.push_back(static_cast<char>(key.size()));
  Keys.append(key);
  Records.insert(Records.begin() + index, Record{pos, size, keyAt});
  return true;
}

void TResourceIndex::Update(int index, uint32_t pos, uint32_t size) {
  Record& r = Records[static_cast<size_t>(index)];
  r.Pos = pos;
  r.Size = size;
}

void TResourceIndex::Remove(int index) {
  const Record& r = Records[static_cast<size_t>(index)];
  DeadKeyBytes += 1 + static_cast<uint8_t>(Keys[r.KeyAt]);
  Records.erase(Records.begin() + index);
  if (DeadKeyBytes > 4096 && DeadKeyBytes > Keys.size() / 2) DropDeadKeys();
}

void TResourceIndex::DropDeadKeys() {
  std::string live;
  live.reserve(Keys.size() - DeadKeyBytes);
  for (Record& r : Records) {
    const size_t length = 1 + static_cast<uint8_t>(Keys[r.KeyAt]);
    const auto keyAt = static_cast<uint32_t>(live.size());
    live.append(Keys, r.KeyAt, length);
    r.KeyAt = keyAt;
  }
  Keys = std::move(live);
  DeadKeyBytes = 0;
}

bool TResourceIndex::Parse(const uint8_t* data, size_t size, size_t& used) {
  Records.clear();
  Keys.clear();
  DeadKeyBytes = 0;
  used = 0;
  constexpr size_t kHead = 6, kRecordMin = 9;
  if (size < kHead + 1) return false;
  const int16_t count = I16(data);
  const int16_t limit = I16(data + 2);
  if (count < 0 || limit < count || (size - kHead - 1) / kRecordMin < static_cast<size_t>(count)) {
    return false;
  }
  Records.reserve(static_cast<size_t>(count));
  Keys.reserve(size - kHead - 1 - 8 * static_cast<size_t>(count));
  size_t at = kHead;
  for (int i = 0; i < count; ++i) {
    if (size - 1 - at < kRecordMin) break;
    const size_t length = data[at + 8];
    if (size - 1 - at - kRecordMin < length) break;
    const auto keyAt = static_cast<uint32_t>(Keys.size());
    Keys.append(reinterpret_cast<const char*>(data + at + 8), 1 + length);
    Records.push_back({U32(data + at), U32(data + at + 4), keyAt});
    at += kRecordMin + length;
  }
  if (Count() != count) {
    Records.clear();
    Keys.clear();
    return false;
  }
  Limit = limit;
  Delta = I16(data + 4);
  Duplicates = data[at];
  used = at + 1;
  return true;
}

size_t TResourceIndex::StoredSize() const {
  return 7 + 8 * Records.size() + (Keys.size() - DeadKeyBytes);
}

void TResourceIndex::Write(TStream& s) const {
  constexpr size_t kChunk = 64 * 1024;
  std::string out;
  out.reserve(std::min(StoredSize(), kChunk + 8 + 256));
  PutI16(out, static_cast<int16_t>(Count()));
  PutI16(out, Limit);
  PutI16(out, Delta);
  for (const Record& r : Records) {
    PutU32(out, r.Pos);
    PutU32(out, r.Size);
    out.append(Keys, r.KeyAt, 1 + static_cast<uint8_t>(Keys[r.KeyAt]));
    if (out.size() >= kChunk) {
      s.Write(out.data(), out.size());
      out.clear();
    }
  }
  out.push_back(static_cast<char>(Duplicates));
  s.Write(out.data(), out.size());
}
