// TMemoryStream: block list, growth and the byte moves across block boundaries.
#include "framework/objects/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Calls move(bytes in a block, offset into the caller's buffer, length) for each piece of
// count bytes from pos on that lies within one block.
template <class Move>
void ForEachPiece(const std::vector<std::unique_ptr<uint8_t[]>>& blocks, size_t blockSize, size_t pos,
                  size_t count, Move move) {
  // The blocks must already cover pos + count, since the index is not checked here. With blocks of
  // 4 bytes, pos 6 and count 5 give 2 bytes from offset 2 of block 1, then 3 bytes from offset 0
  // of block 2.
  for (size_t done = 0; done < count;) {
    const size_t inBlock = (pos + done) % blockSize;
    const size_t n = std::min(count - done, blockSize - inBlock);
    move(blocks[(pos + done) / blockSize].get() + inBlock, done, n);
    done += n;
  }
}

}  // namespace

TMemoryStream::TMemoryStream(int32_t limit, uint16_t blockSize)
    : BlockSize(blockSize == 0 ? kDefaultBlockSize : blockSize) {
  // A negative limit counts as 0 and allocates no block.
  if (!Grow(std::max(limit, int32_t{0}))) Error(stInitError, 0);
}

// Adds blocks until the capacity reaches bytes: 8193 bytes in blocks of 8192 take two. Blocks
// added before a failed allocation are kept.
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
  // Position must not exceed Size, or the cast would turn a negative difference into a huge one. A
  // read that does not fit copies nothing and leaves Position alone.
  if (!Ok() || count > static_cast<size_t>(Size - Position)) {
    std::memset(out, 0, count);
    // An error that was already set is kept, not replaced.
    if (Ok()) Error(stReadError, 0);
    return;
  }
  ForEachPiece(Blocks, BlockSize, static_cast<size_t>(Position), count,
               [out](const uint8_t* block, size_t done, size_t n) { std::memcpy(out + done, block, n); });
  Position += static_cast<int32_t>(count);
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
  // The blocks past the new end stay allocated for later writes.
  Size = Position;
}

void TMemoryStream::Write(const void* buf, size_t count) {
  if (count == 0 || !Ok()) return;
  const int64_t end = static_cast<int64_t>(Position) + static_cast<int64_t>(count);
  // The order matters: count is bounded first, as a huge one could make end negative, and Grow
  // comes last so that it is asked only for sizes that Position can hold.
  if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
      end > std::numeric_limits<int32_t>::max() || !Grow(end)) {
    Error(stWriteError, 0);
    return;
  }
  const auto* in = static_cast<const uint8_t*>(buf);
  ForEachPiece(Blocks, BlockSize, static_cast<size_t>(Position), count,
               [in](uint8_t* block, size_t done, size_t n) { std::memcpy(block, in + done, n); });
  Position = static_cast<int32_t>(end);
  // Overwriting bytes in the middle must not shorten the stream.
  Size = std::max(Size, Position);
}
