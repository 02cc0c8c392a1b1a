// TEmsStream: the expanded-memory stream. There is no expanded memory on this platform, so Create
// always fails (returns nothing) and callers move on to their next choice of stream.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/objects/memory_stream.h"

class TEmsStream : public TMemoryStream {
 public:
  static std::unique_ptr<TEmsStream> Create(int32_t minSize, int32_t maxSize);

 private:
  TEmsStream() = default;
};
