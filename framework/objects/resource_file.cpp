// TResourceFile: finding the container, reading its index in one transfer, and the Put, Delete
// and Flush steps on the stream.
#include "framework/objects/resource_file.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr char kHeaderMagic[4] = {'F', 'B', 'P', 'R'};
constexpr char kBackLinkMagic[4] = {'F', 'B', 'B', 'L'};
constexpr uint32_t kHeaderSize = 12;
constexpr uint32_t kEmptyIndexSize = 7;
constexpr uint32_t kBackLinkSize = 8;

void AppendU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

}  // namespace

TResourceFile::TResourceFile(std::unique_ptr<TStream> stream) : StreamPtr(std::move(stream)) {
  if (!StreamPtr || !StreamPtr->Ok()) return;
  const int32_t size = StreamPtr->GetSize();
  if (!StreamPtr->Ok() || !FindHeader(size)) return;
  Found = true;
  ReadIndex(size);
}

TResourceFile::~TResourceFile() { Flush(); }

bool TResourceFile::FindHeader(int32_t size) {
  TStream& s = *StreamPtr;
  auto magicAt = [&](int64_t pos, const char (&magic)[4]) {
    if (pos < 0 || pos + 4 > size) return false;
    char bytes[4];
    s.Seek(static_cast<int32_t>(pos));
    s.Read(bytes, 4);
    return s.Ok() && std::memcmp(bytes, magic, 4) == 0;
  };
  if (size >= static_cast<int32_t>(kHeaderSize) && magicAt(0, kHeaderMagic)) return true;
  if (!magicAt(static_cast<int64_t>(size) - kBackLinkSize, kBackLinkMagic)) return false;
  const uint32_t length = s.ReadU32();
  if (!s.Ok() || length > static_cast<uint32_t>(size) || length < kHeaderSize + kBackLinkSize) return false;
  const int64_t base = static_cast<int64_t>(size) - length;
  if (!magicAt(base, kHeaderMagic)) return false;
  Base = static_cast<int32_t>(base);
  return true;
}

void TResourceFile::ReadIndex(int32_t size) {
  TStream& s = *StreamPtr;
  s.Seek(Base + 4);
  const uint32_t container = s.ReadU32();
  const uint32_t indexPos = s.ReadU32();
  if (!s.Ok()) return;
  const uint32_t room = static_cast<uint32_t>(size - Base);
  if (container > room || indexPos < kHeaderSize || indexPos > container ||
      container - indexPos < kEmptyIndexSize) {
    s.Error(stReadError, 0);
    return;
  }
  std::string bytes(container - indexPos, '\0');
  s.Seek(Base + static_cast<int32_t>(indexPos));
  s.Read(bytes.data(), bytes.size());
  size_t used = 0;
  if (!s.Ok()) return;
  if (!Index.Parse(std::move(bytes), used)) {
    s.Error(stReadError, 0);
    return;
  }
  IndexPosition = indexPos;
  Container = container;
}

std::unique_ptr<TObject> TResourceFile::Get(std::string_view key) {
  int i = 0;
  if (!StreamPtr || !Index.Search(key.substr(0, TResourceIndex::kMaxKey), i)) return nullptr;
  TStream& s = *StreamPtr;
  if (!s.Ok()) return nullptr;
  const uint32_t pos = Index.At(i).Pos;
  std::unique_ptr<TObject> obj;
  if (pos > static_cast<uint32_t>(std::numeric_limits<int32_t>::max() - Base)) {
    s.Error(stReadError, 0);
  } else {
    s.Seek(Base + static_cast<int32_t>(pos));
    obj = s.Get();
  }
  if (!s.Ok()) {
    LastGetStatus = s.Status;
    LastGetInfo = s.ErrorInfo;
    s.Reset();
  }
  return obj;
}

bool TResourceFile::Put(const TObject* obj, std::string_view key) {
  if (!StreamPtr || !StreamPtr->Ok()) return false;
  TStream& s = *StreamPtr;
  key = key.substr(0, TResourceIndex::kMaxKey);
  int i = 0;
  const bool present = Index.Search(key, i);
  if (!present && Index.Full()) return false;
  const int32_t at = Base + static_cast<int32_t>(IndexPosition);
  const int32_t size = s.GetSize();
  if (size < at) {
    // A new set: the room of the header comes first (streams need not seek past their end).
    const std::vector<uint8_t> zeros(static_cast<size_t>(at - size));
    s.Seek(size);
    s.Write(zeros.data(), zeros.size());
  }
  s.Seek(at);
  s.Put(obj);
  const int32_t end = s.GetPos();
  if (!s.Ok()) {
    // The object may have overwritten part of the index on disk: Flush must write it again.
    Changed = true;
    return false;
  }
  const auto newIndexPos = static_cast<uint32_t>(end - Base);
  if (present) {
    Index.Update(i, IndexPosition, newIndexPos - IndexPosition);
  } else {
    Index.Insert(i, key, IndexPosition, newIndexPos - IndexPosition);
  }
  IndexPosition = newIndexPos;
  Changed = true;
  return true;
}

void TResourceFile::Delete(std::string_view key) {
  int i = 0;
  if (!Index.Search(key.substr(0, TResourceIndex::kMaxKey), i)) return;
  Index.Remove(i);
  Changed = true;
}

bool TResourceFile::Flush() {
  if (!StreamPtr) return false;
  TStream& s = *StreamPtr;
  if (!Changed) return s.Ok();
  if (!s.Ok()) return false;
  // Index and back link go out in one transfer, the header in a second.
  std::string tail;
  Index.AppendTo(tail);
  const auto container = static_cast<uint32_t>(IndexPosition + tail.size());
  tail.append(kBackLinkMagic, 4);
  AppendU32(tail, container + kBackLinkSize);
  s.Seek(Base + static_cast<int32_t>(IndexPosition));
  s.Write(tail.data(), tail.size());
  std::string header(kHeaderMagic, 4);
  AppendU32(header, container);
  AppendU32(header, IndexPosition);
  s.Seek(Base);
  s.Write(header.data(), header.size());
  s.Flush();
  if (!s.Ok()) return false;
  Container = container;
  Found = true;
  Changed = false;
  return true;
}
