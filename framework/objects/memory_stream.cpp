// TMemoryStream: block list, growth and the byte moves across block boundaries.
#include "framework/objects/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

TMemoryStream::TMemoryStream(int32_t limit, uint16_t blockSize)
    : BlockSize(blockSize == 0 ? kDefaultBlockSize : blockSize) {
  if (!Grow(std::max(limit, int32_t{0}))) Error(stInitError, 0);
}

bool TMemoryStream::Grow(int64_t bytes) {
  while (Capacity() < bytes) {
    uint8_t* block = new (std::nothrow) uint8_t[BlockSize];
    if (block == nullptr) return false;
    Blocks.emplace_back(block);
  }
  return true;
}

void TMemoryStream::Read(void* buf, size_t count) {
  if (count == 0) return;
  auto* out = static_cast<uint8_t*>(buf);
  if (!Ok() || count > static_cast<size_t>(Size - Position)) {
    std::memset(out, 0, count);
    if (Ok()) Error(stReadError, 0);
    return;
  }
  size_t pos = static_cast<size_t>(Position);
  size_t left = count;
  while (left > 0) {
    const size_t inBlock = pos % BlockSize;
    const size_t n = std::min(left, BlockSize - inBlock);
    std::memcpy(out, Blocks[pos / BlockSize].get() + inBlock, n);
    out += n;
    pos += n;
    left -= n;
  }
  Position = static_cast<int32_t>(pos);
}

void TMemoryStream::Seek(int32_t pos) {
  if (!Ok()) return;
  if (pos < 0 || pos > Size) {
    Error(stReadError, static_cast<int16_t>(pos));
    return;
  }
  Position = pos;
}

void TMemoryStream::Truncate() {
  if (!Ok()) return;
  Size = Position;
}

void TMemoryStream::Write(const void* buf, size_t count) {
  if (count == 0 || !Ok()) return;
  const int64_t end = static_cast<int64_t>(Position) + static_cast<int64_t>(count);
  if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
      end > std::numeric_limits<int32_t>::max() || !Grow(end)) {
    Error(stWriteError, 0);
    return;
  }
  const auto* in = static_cast<const uint8_t*>(buf);
  size_t pos = static_cast<size_t>(Position);
  size_t left = count;
  while (left > 0) {
    const size_t inBlock = pos % BlockSize;
    const size_t n = std::min(left, BlockSize - inBlock);
    std::memcpy(Blocks[pos / BlockSize].get() + inBlock, in, n);
    in += n;
    pos += n;
    left -= n;
  }
  Position = static_cast<int32_t>(end);
  Size = std::max(Size, Position);
}
