// TEmsStream: no expanded-memory manager exists here.
#include "framework/objects/ems_stream.h"

std::unique_ptr<TEmsStream> TEmsStream::Create(int32_t, int32_t) { return nullptr; }
