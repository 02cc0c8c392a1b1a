// Measurements of the resource index: heap held and peak heap while opening a container with the
// most keys its 16-bit count allows, against the index's bytes on disk, and the time to open it.
// Prints figures; asserts nothing.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "framework/objects/collection.h"
#include "framework/objects/dos_stream.h"
#include "framework/objects/resource_file.h"
#include "framework/objects/stream_registry.h"

namespace {

// Replaces the ordinary global new and delete so that the usable size of their blocks is counted,
// then relates heap growth to the stored size of the index. main first builds a container and
// destroys the writer, then takes a baseline and opens the same path again for reading. The
// counters are plain variables, so the figures need a single thread.
size_t liveBytes = 0;
size_t peakBytes = 0;

// Counts what the allocator set aside, not n, because Give has only the pointer and must subtract
// the same amount. Zero becomes 1, so a null result can only mean failure.
void* Take(size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  liveBytes += malloc_usable_size(p);
  if (liveBytes > peakBytes) peakBytes = liveBytes;
  return p;
}

void Give(void* p) {
  if (p == nullptr) return;
  // The size must be asked for before free; afterwards the pointer is no longer valid to query.
  liveBytes -= malloc_usable_size(p);
  std::free(p);
}

// A stored object of a type id no framework class uses.
constexpr uint16_t idRecord = 1000;

class TRecord : public TObject {
 public:
  uint16_t ObjType() const override { return idRecord; }
  void Store(TStream& s) const override { s.WriteU16(256); }
};

}  // namespace

void* operator new(size_t n) { return Take(n); }
void* operator new[](size_t n) { return Take(n); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, size_t) noexcept { Give(p); }
void operator delete[](void* p, size_t) noexcept { Give(p); }

int main() {
  // Storing needs a registered id and registration refuses a null loader, so this one exists only
  // to be non-null.
  RegisterType({idRecord, [](TStream&) -> std::unique_ptr<TObject> { return nullptr; }, "TRecord"});
  const std::string path =
      (std::filesystem::temp_directory_path() / ("varnex-index-bench-" + std::to_string(getpid()))).string();
  const int keys = kMaxCollectionSize;
  {
    auto res = std::make_unique<TResourceFile>(std::make_unique<TDosStream>(path, stCreate));
    TRecord record;
    char key[64];
    for (int i = 0; i < keys; ++i) {
      // 7919 is prime, so unless keys is a multiple of it each number comes up once, in scattered
      // rather than sorted order: i = 0 gives 0, i = 1 gives 7919 % keys.
      std::snprintf(key, sizeof key, "Record model %05d LQ", (i * 7919) % keys);
      res->Put(&record, key);
    }
  }
  const size_t before = liveBytes;
  // Restarts the peak at the baseline, so memory used while building the container does not count.
  peakBytes = liveBytes;
  const auto start = std::chrono::steady_clock::now();
  auto res = std::make_unique<TResourceFile>(std::make_unique<TDosStream>(path, stOpenRead));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double onDisk = static_cast<double>(res->Items().StoredSize());
  std::printf("resource index: %d keys, %.0f bytes on disk\n", res->Count(), onDisk);
  std::printf("  held after open: %.2f x the bytes on disk\n", (liveBytes - before) / onDisk);
  std::printf("  peak while opening: %.2f x the bytes on disk\n", (peakBytes - before) / onDisk);
  std::printf("  open: %.2f ms\n", seconds * 1e3);
  res.reset();
  std::filesystem::remove(path);
  return 0;
}
