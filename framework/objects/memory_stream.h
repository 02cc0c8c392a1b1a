// TMemoryStream: a stream held in the process's memory, in blocks of BlockSize bytes.
//
// The constructor allocates room for Limit bytes (rounded up to whole blocks); writing past the
// room adds blocks one at a time, so growing never copies the bytes already held. A failed
// allocation sets stInitError (constructor) or stWriteError (Write). Positions run from 0 to
// Size; Seek outside that range and Read past Size are stReadError (the buffer is zero-filled).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/objects/stream.h"

class TMemoryStream : public TStream {
 public:
  static constexpr uint16_t kDefaultBlockSize = 8192;

  // blockSize 0 stands for kDefaultBlockSize.
  explicit TMemoryStream(int32_t limit = 0, uint16_t blockSize = kDefaultBlockSize);

  int32_t GetPos() override { return Position; }
  int32_t GetSize() override { return Size; }
  void Read(void* buf, size_t count) override;
  void Seek(int32_t pos) override;
  void Truncate() override;
  void Write(const void* buf, size_t count) override;

  // Bytes of room currently allocated (whole blocks).
  int64_t Capacity() const { return static_cast<int64_t>(Blocks.size()) * BlockSize; }

  int32_t Size = 0;
  int32_t Position = 0;
  const uint16_t BlockSize;

 private:
  bool Grow(int64_t bytes);

  std::vector<std::unique_ptr<uint8_t[]>> Blocks;
};
