// Free heap bytes from glibc.
#include "platform/free_heap.h"

#include <malloc.h>

namespace platform {

uint64_t FreeHeapBytes() { return mallinfo2().fordblks; }

}  // namespace platform
