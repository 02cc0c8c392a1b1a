// TSizeStream: counting only.
#include "streams/size_stream.h"

#include <cstring>
#include <limits>

// Adds up the lengths of writes and never looks at their bytes.
void TSizeStream::Read(void* buf, size_t count) {
  std::memset(buf, 0, count);
  Error(stReadError, 0);
}

void TSizeStream::Seek(int32_t) { Error(stError, 0); }

void TSizeStream::Write(const void*, size_t count) {
  // Compares with the room left, so the sum itself cannot overflow.
  if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max() - Count)) {
    Error(stWriteError, 0);
    return;
  }
  Count += static_cast<int32_t>(count);
}
