// TResourceFile: taking over the container read, and the Put, Delete, WriteIndex and Flush steps
// on the stream.
#include "framework/objects/resource_file.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

TResourceFile::TResourceFile(std::unique_ptr<TStream> stream) : StreamPtr(std::move(stream)) {
  if (!StreamPtr || !StreamPtr->Ok()) return;
  Adopt(ReadContainer(*StreamPtr, true));
}

TResourceFile::TResourceFile(std::unique_ptr<TStream> stream, TContainer container) : StreamPtr(std::move(stream)) {
  if (StreamPtr && StreamPtr->Ok()) Adopt(std::move(container));
}

TResourceFile::~TResourceFile() { Flush(); }

// Without a header the members keep their defaults, so a first Put writes at 12. For a damaged
// container only Found changes: returning before Index is moved leaves Count at 0 even when some
// records were readable.
void TResourceFile::Adopt(TContainer container) {
  if (!container.HeaderFound) return;
  Found = true;
  if (!container.Ok()) {
    StreamPtr->Error(stReadError, 0);
    return;
  }
  Base = static_cast<int32_t>(container.Start);
  IndexPosition = container.IndexPos;
  Container = container.ContainerSize;
  Index = std::move(container.Index);
}

std::unique_ptr<TObject> TResourceFile::Get(std::string_view key) {
  int i = 0;
  if (!StreamPtr || !Index.Search(key.substr(0, TResourceIndex::kMaxKey), i)) return nullptr;
  TStream& s = *StreamPtr;
  if (!s.Ok()) return nullptr;
  const uint32_t pos = Index.At(i).Pos;
  std::unique_ptr<TObject> obj;
  // Base + pos is computed as int32, so pos is first held against the largest value that fits;
  // with Base 5000 that is 2147478647.
  if (pos > static_cast<uint32_t>(std::numeric_limits<int32_t>::max() - Base)) {
    s.Error(stReadError, 0);
  } else {
    s.Seek(Base + static_cast<int32_t>(pos));
    obj = s.Get();
  }
  // The stream was in order on entry, so this clears only an error raised by this Get.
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
  // Only a set with neither a header nor an object yet can lie in a stream that ends before its
  // index position; every other one reaches it, and its size (a system call on a file) is not
  // asked for each object.
  if (!Found && Index.Count() == 0) {
    const int32_t size = s.GetSize();
    if (size < at) {
      // A new set: the room of the header comes first (streams need not seek past their end).
      const std::vector<uint8_t> zeros(static_cast<size_t>(at - size));
      s.Seek(size);
      s.Write(zeros.data(), zeros.size());
    }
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

bool TResourceFile::WriteIndex() {
  if (!StreamPtr) return false;
  TStream& s = *StreamPtr;
  if (!Changed) return s.Ok();
  if (!s.Ok()) return false;
  // Index and back link go out in one transfer, the header in a second.
  std::string tail;
  Index.AppendTo(tail);
  const auto container = static_cast<uint32_t>(IndexPosition + tail.size());
  AppendBackLink(tail, container);
  s.Seek(Base + static_cast<int32_t>(IndexPosition));
  s.Write(tail.data(), tail.size());
  std::string header;
  AppendContainerHeader(header, container, IndexPosition);
  s.Seek(Base);
  s.Write(header.data(), header.size());
  if (!s.Ok()) return false;
  Container = container;
  Found = true;
  Changed = false;
  return true;
}

bool TResourceFile::Flush() {
  const bool changed = Changed;
  if (!WriteIndex()) return false;
  if (changed) StreamPtr->Flush();
  return StreamPtr->Ok();
}
