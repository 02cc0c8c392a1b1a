// TBufStream: buffered reads and writes over the positional file transfers of TDosStream.
#include "framework/objects/buf_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

// Keeps one window of the file in memory and serves small transfers from it, while big ones go
// straight to the positional calls of the base class. Position is the logical offset, shared with
// the base; BufStart and BufLen say which file bytes the window holds, and Dirty that the file
// still lacks them. Dirty bytes are written out before the window moves or is cut, otherwise they
// would be lost.
TBufStream::TBufStream(std::string_view fileName, uint16_t mode, uint16_t size)
    : TDosStream(fileName, mode), Buffer(std::max<size_t>(size, 1)) {}

TBufStream::~TBufStream() {
  // The base destructor closes the handle after this body, so this is the last chance to write. A
  // stream in error drops its dirty bytes.
  if (Ok()) WriteBack();
}

bool TBufStream::WriteBack() {
  if (!Dirty) return true;
  if (!WriteAt(BufStart, Buffer.data(), BufLen)) return false;
  Dirty = false;
  return true;
}

void TBufStream::Flush() {
  if (Ok() && WriteBack()) TDosStream::Flush();
}

int32_t TBufStream::GetSize() {
  if (!Ok()) return 0;
  int64_t size = FileSize();
  // Dirty bytes may lie past the end of the file: with 10 bytes on disk and a window of 5 from
  // offset 8, the size is 13.
  if (Dirty) size = std::max<int64_t>(size, BufStart + static_cast<int64_t>(BufLen));
  return static_cast<int32_t>(std::min<int64_t>(size, std::numeric_limits<int32_t>::max()));
}

size_t TBufStream::TakeFromBuffer(uint8_t* out, size_t count) {
  const int64_t pos = Position;
  if (pos < BufStart || pos >= BufStart + static_cast<int64_t>(BufLen)) return 0;
  const size_t from = static_cast<size_t>(pos - BufStart);
  const size_t n = std::min(count, BufLen - from);
  std::memcpy(out, Buffer.data() + from, n);
  Position += static_cast<int32_t>(n);
  return n;
}

void TBufStream::Read(void* buf, size_t count) {
  if (count == 0) return;
  auto* out = static_cast<uint8_t*>(buf);
  const int32_t start = Position;
  // TakeFromBuffer may already have copied bytes and advanced Position, so a failure undoes both.
  // An error recorded earlier is kept.
  auto fail = [&] {
    std::memset(buf, 0, count);
    Position = start;
    if (Ok()) Error(stReadError, 0);
  };
  if (!Ok() || count > static_cast<size_t>(std::numeric_limits<int32_t>::max() - Position)) {
    fail();
    return;
  }
  size_t done = TakeFromBuffer(out, count);
  while (done < count) {
    const size_t left = count - done;
    if (!WriteBack()) {
      fail();
      return;
    }
    if (left >= Buffer.size()) {
      if (!ReadAt(Position, out + done, left)) {
        fail();
        return;
      }
      Position += static_cast<int32_t>(left);
      return;
    }
    BufStart = Position;
    // Emptied before the read, so that a failed read leaves no old bytes filed under the new
    // BufStart.
    BufLen = 0;
    const int64_t got = ReadSome(BufStart, Buffer.data(), Buffer.size());
    if (got <= 0) {
      fail();
      return;
    }
    BufLen = static_cast<size_t>(got);
    done += TakeFromBuffer(out + done, left);
  }
}

void TBufStream::Truncate() {
  if (!Ok() || !WriteBack()) return;
  TDosStream::Truncate();
  // Bytes behind the cut are gone from the file: a window of 50 from 100, cut at 120, keeps 20.
  if (BufStart + static_cast<int64_t>(BufLen) > Position) {
    BufLen = Position > BufStart ? static_cast<size_t>(Position - BufStart) : 0;
  }
}

void TBufStream::Write(const void* buf, size_t count) {
  if (count == 0 || !Ok()) return;
  if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max() - Position)) {
    Error(stWriteError, 0);
    return;
  }
  const auto* in = static_cast<const uint8_t*>(buf);
  const int64_t pos = Position;
  const int64_t bufEnd = BufStart + static_cast<int64_t>(BufLen);
  // A write at bufEnd extends the window; one beyond it would leave a gap of undefined bytes.
  const bool fits = pos >= BufStart && pos <= bufEnd &&
                    pos + static_cast<int64_t>(count) <= BufStart + static_cast<int64_t>(Buffer.size());
  if (!fits) {
    if (count >= Buffer.size()) {
      // A big write goes straight to the file, in one call with the dirty bytes it continues;
      // buffered bytes it covers are now stale.
      if (Dirty && pos == bufEnd) {
        if (!WriteAt(BufStart, Buffer.data(), BufLen, in, count)) return;
        Dirty = false;
      } else if (!WriteBack() || !WriteAt(pos, in, count)) {
        return;
      }
      if (pos < bufEnd && pos + static_cast<int64_t>(count) > BufStart) BufLen = 0;
      Position += static_cast<int32_t>(count);
      return;
    }
    if (!WriteBack()) return;
    BufStart = pos;
    BufLen = 0;
  }
  const size_t from = static_cast<size_t>(pos - BufStart);
  std::memcpy(Buffer.data() + from, in, count);
  BufLen = std::max(BufLen, from + count);
  Dirty = true;
  Position += static_cast<int32_t>(count);
}
