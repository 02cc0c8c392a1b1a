// Fuzz target: a resource container from any bytes. Half of the inputs get a well-formed header
// in front and a back link behind (so the index reader is reached at once); then the index is
// read, every key is looked up, and a Put, a Delete and a Flush run on the result.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/objects/memory_stream.h"
#include "framework/objects/register_objects.h"
#include "framework/objects/resource_file.h"
#include "framework/objects/stream_registry.h"
#include "framework/objects/string_collection.h"

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = RegisterObjects();
  (void)registered;
  if (size == 0) return 0;
  std::vector<uint8_t> bytes;
  if (data[0] & 1) {
    // "FBPR", container size = end of the input, index right after the header, and the back
    // link behind the input.
    bytes = {'F', 'B', 'P', 'R'};
    PutU32(bytes, static_cast<uint32_t>(12 + size - 1));
    PutU32(bytes, 12);
  }
  bytes.insert(bytes.end(), data + 1, data + size);
  if (data[0] & 1) {
    bytes.insert(bytes.end(), {'F', 'B', 'B', 'L'});
    PutU32(bytes, static_cast<uint32_t>(12 + size - 1 + 8));
  }
  auto stream = std::make_unique<TMemoryStream>();
  stream->Write(bytes.data(), bytes.size());
  TResourceFile res(std::move(stream));
  std::vector<std::string> keys;
  for (int i = 0; i < res.Count(); ++i) keys.emplace_back(res.KeyAt(i));
  for (const std::string& key : keys) res.Get(key);
  if (!res.Stream()->Ok()) return 0;
  TStringCollection item(1, 1);
  res.Put(&item, keys.empty() ? std::string("new") : keys.front());
  if (!keys.empty()) res.Delete(keys.back());
  res.Flush();
  TResourceIndex index;
  std::vector<platform::TError> problems;
  index.Read(std::string(reinterpret_cast<const char*>(data), size), 0, static_cast<uint32_t>(size), problems);
  return 0;
}
