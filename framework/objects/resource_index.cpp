// TResourceIndex: search, change, and the bounded reader and the writer of the stored form.
#include "framework/objects/resource_index.h"

#include <algorithm>
#include <cstring>

#include "framework/objects/collection.h"
#include "framework/objects/sorted_collection.h"

namespace {

// Keeps a sorted table of fixed-size records whose keys sit in one shared byte block, and converts
// it to and from little-endian stored bytes. Search supplies the index that Insert, Update and
// Remove work on, so records stay in key order while key bytes may lie in any order. Removal only
// counts bytes as dead until DropDeadKeys rebuilds the block. Read adopts its whole input as that
// block, and StoredSize and AppendTo rely on the dead count to size the output.
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

char* PutU32(char* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (8 * i));
  return out + 4;
}

char* PutU16(char* out, uint16_t v) {
  out[0] = static_cast<char>(v);
  out[1] = static_cast<char>(v >> 8);
  return out + 2;
}

}  // namespace

// Takes the block as a parameter because Read needs keys from its input before that input becomes
// Keys. The cast keeps lengths above 127 from turning negative where char is signed.
std::string_view TResourceIndex::KeyIn(std::string_view keys, const Record& r) {
  return keys.substr(r.KeyAt + 1, static_cast<uint8_t>(keys[r.KeyAt]));
}

std::string_view TResourceIndex::KeyOf(const Record& r) const { return KeyIn(Keys, r); }

TResourceItem TResourceIndex::At(int index) const {
  const Record& r = Records[static_cast<size_t>(index)];
  return {r.Pos, r.Size, KeyOf(r)};
}

bool TResourceIndex::Search(std::string_view key, int& index) const {
  // Keys put in order (a database written anew) each come after the last one: one comparison.
  if (!Records.empty() && CompareBytes(KeyOf(Records.back()), key) < 0) {
    index = Count();
    return false;
  }
  // Finds the first record whose key is not less than the wanted one. With keys "a" and "c",
  // looking for "b" gives index 1 and false, which is where "b" belongs.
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
    // The sum is made in int, so it cannot wrap in 16 bits before the cap applies. From Limit 0
    // and Delta 8 the new limit is 8; a zero or negative Delta still adds 1.
    Limit = static_cast<uint16_t>(std::min<int>(Limit + std::max<int>(Delta, 1), kMaxCollectionSize));
  }
  key = key.substr(0, kMaxKey);
  const auto keyAt = static_cast<uint32_t>(Keys.size());
  Keys.push_back(static_cast<char>(key.size()));
  Keys.append(key);
  // Only the records shift; the key went to the end of the block. Order is not checked here, and a
  // wrong index would break the binary search.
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
  // Counted before the erase, after which r would no longer refer to the removed record.
  DeadKeyBytes += 1 + static_cast<uint8_t>(Keys[r.KeyAt]);
  Records.erase(Records.begin() + index);
  // Compacting only when more than 4096 bytes and over half the block are dead spreads the copying
  // cost over many removals.
  if (DeadKeyBytes > 4096 && DeadKeyBytes > Keys.size() / 2) DropDeadKeys();
}

void TResourceIndex::DropDeadKeys() {
  std::string live;
  live.reserve(Keys.size() - DeadKeyBytes);
  for (Record& r : Records) {
    // The length must be read through the old KeyAt, before it is redirected into the new block.
    const size_t length = 1 + static_cast<uint8_t>(Keys[r.KeyAt]);
    const auto keyAt = static_cast<uint32_t>(live.size());
    live.append(Keys, r.KeyAt, length);
    r.KeyAt = keyAt;
  }
  Keys = std::move(live);
  DeadKeyBytes = 0;
}

void TResourceIndex::Read(std::string bytes, uint32_t at, uint32_t objectsEnd,
                          std::vector<platform::TError>& problems) {
  // Clearing everything first means an early return leaves an empty index with default growth.
  Records.clear();
  Keys.clear();
  DeadKeyBytes = 0;
  Limit = 0;
  Delta = 8;
  Duplicates = 0;
  auto problem = [&](std::string text) { problems.emplace_back(platform::TErrorCode::kDamaged, "", std::move(text)); };
  auto offset = [&](size_t pos) { return std::to_string(at + pos); };
  constexpr size_t kHead = 6, kRecordMin = 9, kObjectsStart = 12;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t size = bytes.size();
  if (size < kHead + 1) {
    problem("the index at " + offset(0) + " has " + std::to_string(size) + " bytes, fewer than an empty index");
    return;
  }
  const uint16_t count = U16(data);
  const uint16_t limit = U16(data + 2);
  if (count > kMaxCollectionSize) {
    problem("the index count " + std::to_string(count) + " at " + offset(0) + " is more than an index holds");
    return;
  }
  if (limit < count) {
    problem("the index count " + std::to_string(count) + " at " + offset(0) + " exceeds its capacity " +
            std::to_string(limit));
    return;
  }
  // The reservation is bounded by the bytes present, not by the claimed count: 25 bytes claiming
  // 30000 records reserve room for 2.
  Records.reserve(std::min<size_t>(count, (size - kHead - 1) / kRecordMin));
  size_t pos = kHead;
  size_t keyBytes = 0;
  for (uint16_t i = 0; i < count; ++i) {
    // One byte is held back for the duplicates byte, so pos never exceeds size - 1 and the
    // subtractions cannot wrap. The key length is read only once nine bytes are known to be there.
    if (size - 1 - pos < kRecordMin || size - 1 - pos - kRecordMin < data[pos + 8]) {
      problem("index record " + std::to_string(i + 1) + " of " + std::to_string(count) + " at " + offset(pos) +
              " runs past the end of the index");
      break;
    }
    const Record r{U32(data + pos), U32(data + pos + 4), static_cast<uint32_t>(pos + 8)};
    const std::string_view key(bytes.data() + pos + 9, data[pos + 8]);
    // Testing Pos against objectsEnd first keeps the subtraction from wrapping. With objectsEnd
    // 100, an object at 90 may have 10 bytes but not 11.
    if (r.Pos < kObjectsStart || r.Size < 2 || r.Pos > objectsEnd || r.Size > objectsEnd - r.Pos) {
      problem("the object of key " + QuoteKey(key) + " (index record at " + offset(pos) + "), " +
              std::to_string(r.Size) + " bytes at " + std::to_string(r.Pos) + ", lies outside the objects (" +
              std::to_string(kObjectsStart) + " to " + std::to_string(objectsEnd) + ")");
    }
    if (!Records.empty()) {
      const int order = CompareBytes(KeyIn(bytes, Records.back()), key);
      if (order >= 0) {
        problem("key " + QuoteKey(key) + " at " + offset(pos) + (order == 0 ? " appears twice" : " is out of order"));
      }
    }
    Records.push_back(r);
    keyBytes += 1 + key.size();
    pos += kRecordMin + key.size();
  }
  // After a break, pos stands at the unreadable record, so the trailing byte is examined only when
  // every record was read.
  if (Count() == count) {
    if (data[pos] != 0) {
      problem("the index duplicates byte at " + offset(pos) + " is " + std::to_string(data[pos]) + ", not 0");
    }
    if (pos + 1 != size) {
      problem("the index ends at " + offset(pos + 1) + ", " + std::to_string(size - pos - 1) +
              " bytes before the container size says");
    }
    Duplicates = data[pos];
  }
  Limit = limit;
  Delta = static_cast<int16_t>(U16(data + 4));
  // The stored bytes stay as the store of the keys; all but the keys are dead space in it.
  Keys = std::move(bytes);
  // One record with key "ab" takes 18 bytes, of which 3 are key bytes including the length,
  // leaving 15 dead.
  DeadKeyBytes = Keys.size() - keyBytes;
}

std::string QuoteKey(std::string_view key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const unsigned char c : key) {
    // The unsigned type of c matters: a negative value would index outside kHex. A newline comes
    // out as \x0A.
    if (c < 32 || c >= 127 || c == '"' || c == '\\') {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

size_t TResourceIndex::StoredSize() const {
  // Six head bytes and the duplicates byte make 7, and each record adds 8 for position and size.
  // Length bytes are already counted among the live key bytes.
  return 7 + 8 * Records.size() + (Keys.size() - DeadKeyBytes);
}

void TResourceIndex::AppendTo(std::string& out) const {
  // Keys are copied in whole 16-byte pieces where both sides have room for them, which is far
  // quicker than a copy of each key's exact length; the slack at the end is cut off again.
  constexpr size_t kPiece = 16;
  const size_t start = out.size();
  const size_t stored = StoredSize();
  // Resizing may move the buffer, so the write pointer is taken afterwards.
  out.resize(start + stored + kPiece);
  char* p = out.data() + start;
  p = PutU16(p, static_cast<uint16_t>(Count()));
  p = PutU16(p, Limit);
  p = PutU16(p, static_cast<uint16_t>(Delta));
  for (const Record& r : Records) {
    p = PutU32(p, r.Pos);
    p = PutU32(p, r.Size);
    const char* key = Keys.data() + r.KeyAt;
    const size_t length = 1 + static_cast<uint8_t>(*key);
    // Whole pieces can run up to 15 bytes past the key: a length of 18 copies 32 bytes. The next
    // write covers the excess, or the final resize drops it; keys near the block's end are copied
    // exactly to avoid reading beyond it.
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
