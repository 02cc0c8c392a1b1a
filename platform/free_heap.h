// The free heap figure: what the C library reports as free heap bytes (mallinfo2's fordblks, the
// free chunks kept in its arenas). It changes only when allocations change the heap.
#pragma once

#include <cstdint>

namespace platform {

uint64_t FreeHeapBytes();

}  // namespace platform
