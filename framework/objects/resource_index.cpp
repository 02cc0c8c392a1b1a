// TResourceIndex: search, change, and the bounded reader and the writer of the stored form.
#include "framework/objects/resource_index.h"

#include <algorithm>
#include <cstring>

#include "framework/objects/collection.h"
#include "framework/objects/sorted_collection.h"

namespace {

uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

int16_t I16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

char* PutU32(char* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (8 * i));
  return out + 4;
}

char* PutI16(char* out, int16_t v) {
  out[0] = static_cast<char>(v);
  out[1] = static_cast<char>(static_cast<uint16_t>(v) >> 8);
  return out + 2;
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

bool TResourceIndex::Parse(std::string bytes, size_t& used) {
  Records.clear();
  Keys.clear();
  DeadKeyBytes = 0;
  used = 0;
  constexpr size_t kHead = 6, kRecordMin = 9;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t size = bytes.size();
  if (size < kHead + 1) return false;
  const int16_t count = I16(data);
  const int16_t limit = I16(data + 2);
  if (count < 0 || limit < count || (size - kHead - 1) / kRecordMin < static_cast<size_t>(count)) {
    return false;
  }
  Records.reserve(static_cast<size_t>(count));
  size_t at = kHead;
  size_t keyBytes = 0;
  for (int i = 0; i < count; ++i) {
    if (size - 1 - at < kRecordMin) break;
    const size_t length = data[at + 8];
    if (size - 1 - at - kRecordMin < length) break;
    Records.push_back({U32(data + at), U32(data + at + 4), static_cast<uint32_t>(at + 8)});
    keyBytes += 1 + length;
    at += kRecordMin + length;
  }
  if (Count() != count) {
    Records.clear();
    return false;
  }
  Limit = limit;
  Delta = I16(data + 4);
  Duplicates = data[at];
  used = at + 1;
  // The stored bytes stay as the store of the keys; all but the keys are dead space in it.
  Keys = std::move(bytes);
  DeadKeyBytes = Keys.size() - keyBytes;
  return true;
}

size_t TResourceIndex::StoredSize() const {
  return 7 + 8 * Records.size() + (Keys.size() - DeadKeyBytes);
}

void TResourceIndex::AppendTo(std::string& out) const {
  // Keys are copied in whole 16-byte pieces where both sides have room for them, which is far
  // quicker than a copy of each key's exact length; the slack at the end is cut off again.
  constexpr size_t kPiece = 16;
  const size_t start = out.size();
  const size_t stored = StoredSize();
  out.resize(start + stored + kPiece);
  char* p = out.data() + start;
  p = PutI16(p, static_cast<int16_t>(Count()));
  p = PutI16(p, Limit);
  p = PutI16(p, Delta);
  for (const Record& r : Records) {
    p = PutU32(p, r.Pos);
    p = PutU32(p, r.Size);
    const char* key = Keys.data() + r.KeyAt;
    const size_t length = 1 + static_cast<uint8_t>(*key);
    if (Keys.size() - r.KeyAt >= length + kPiece) {
      for (size_t i = 0; i < length; i += kPiece) std::memcpy(p + i, key + i, kPiece);
    } else {
      std::memcpy(p, key, length);
    }
    p += length;
  }
  *p = static_cast<char>(Duplicates);
  out.resize(start + stored);
}
