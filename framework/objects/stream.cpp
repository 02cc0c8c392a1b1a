// TStream: the parts shared by every stream: error recording, copying, strings, stored objects
// and little-endian integers, all built on the virtual Read, Write, Seek and friends.
#include "framework/objects/stream.h"

#include <algorithm>
#include <vector>

#include "framework/objects/stream_registry.h"

// Layers typed values on raw byte transfers. Strings and objects rest on the integer helpers, and
// those call the virtual Read and Write, so failures show up in Status rather than in return
// values. Get and the registered loaders call each other for nested objects, with getDepth_
// counting the loads in progress; Put recurses in the same way through Store.
TStreamErrorHook StreamError = nullptr;

void TStream::Error(int16_t code, int16_t info) {
  Status = code;
  ErrorInfo = info;
  if (StreamError != nullptr) StreamError(*this);
}

void TStream::Truncate() { Error(stError, 0); }

void TStream::CopyFrom(TStream& source, int32_t count) {
  constexpr int32_t kChunk = 64 * 1024;
  // A negative count gives an empty buffer and the loop below never runs; a small count allocates
  // only what it needs.
  std::vector<uint8_t> buffer(static_cast<size_t>(std::clamp(count, int32_t{0}, kChunk)));
  while (count > 0 && Ok()) {
    const int32_t n = std::min(count, kChunk);
    source.Read(buffer.data(), static_cast<size_t>(n));
    // Tested before the write, so a failed chunk is not passed on; chunks copied earlier stay in
    // this stream.
    if (!source.Ok()) {
      // The copy is incomplete: it must not look like a good one.
      Error(source.Status, source.ErrorInfo);
      return;
    }
    Write(buffer.data(), static_cast<size_t>(n));
    count -= n;
  }
}

void TStream::Reset() {
  Status = stOk;
  ErrorInfo = 0;
}

std::string TStream::ReadStr() {
  std::string s;
  ReadStr(s);
  return s;
}

void TStream::ReadStr(std::string& s) {
  const uint8_t length = ReadU8();
  s.resize(length);
  if (length > 0) Read(s.data(), length);
  if (!Ok()) s.clear();
}

void TStream::WriteStr(std::string_view s) {
  const size_t length = std::min<size_t>(s.size(), 255);
  WriteU8(static_cast<uint8_t>(length));
  if (length > 0) Write(s.data(), length);
}

std::unique_ptr<TObject> TStream::Get() {
  const uint16_t id = ReadU16();
  if (!Ok() || id == 0) return nullptr;
  const TStreamRec* rec = FindStreamRec(id);
  // The outermost Get sees depth 0 and the 64th nested one sees 63, so the 65th is the first
  // refused.
  if (rec == nullptr || getDepth_ >= kMaxGetDepth) {
    Error(stGetError, static_cast<int16_t>(id));
    return nullptr;
  }
  ++getDepth_;
  std::unique_ptr<TObject> obj = rec->Load(*this);
  --getDepth_;
  // A loader can return an object whose fields failed to read; it is destroyed here.
  if (!Ok()) return nullptr;
  return obj;
}

void TStream::Put(const TObject* obj) {
  if (obj == nullptr) {
    WriteU16(0);
    return;
  }
  const uint16_t id = obj->ObjType();
  // Checked before the id goes out, so a refused object writes nothing itself.
  if (id == 0 || FindStreamRec(id) == nullptr) {
    Error(stPutError, static_cast<int16_t>(id));
    return;
  }
  WriteU16(id);
  obj->Store(*this);
}

uint8_t TStream::ReadU8() {
  uint8_t b = 0;
  Read(&b, 1);
  return b;
}

uint16_t TStream::ReadU16() {
  uint8_t b[2] = {};
  Read(b, 2);
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t TStream::ReadU32() {
  uint8_t b[4] = {};
  Read(b, 4);
  // Widened before shifting, because a high byte shifted by 24 would not fit a signed int.
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
         static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

void TStream::WriteU8(uint8_t v) { Write(&v, 1); }

void TStream::WriteU16(uint16_t v) {
  const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  Write(b, 2);
}

void TStream::WriteU32(uint32_t v) {
  const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  Write(b, 4);
}
