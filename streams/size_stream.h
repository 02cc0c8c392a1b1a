// TSizeStream: a stream that keeps nothing and counts the bytes written to it (Count), so that
// the size of an object's stored form can be learnt by putting the object into it. GetSize is
// Count and GetPos always 0. It cannot be read or positioned: Read is stReadError with the
// buffer zero-filled, Seek and Truncate are stError. A count past the 32-bit range is
// stWriteError.
#pragma once

#include <cstdint>

#include "framework/objects/stream.h"

class TSizeStream : public TStream {
 public:
  int32_t GetPos() override { return 0; }
  int32_t GetSize() override { return Count; }
  void Read(void* buf, size_t count) override;
  void Seek(int32_t pos) override;
  void Write(const void* buf, size_t count) override;

  int32_t Count = 0;
};
