// Fuzz target: a stored string list from any bytes; load it, look up the keys its records name
// and their neighbours, and store it again.
#include <cstddef>
#include <cstdint>
#include <set>

#include "framework/objects/memory_stream.h"
#include "framework/objects/string_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream s;
  s.Write(data, size);
  s.Seek(0);
  TStringList list(s);
  if (!s.Ok()) return 0;
  std::set<uint16_t> keys = {0, 1, 0xFFFF};
  // Every uint16 at an even offset of the input may be a Key of a record: try it and the next.
  for (size_t i = 0; i + 1 < size && keys.size() < 512; i += 2) {
    const auto key = static_cast<uint16_t>(data[i] | data[i + 1] << 8);
    keys.insert(key);
    keys.insert(static_cast<uint16_t>(key + 1));
  }
  for (uint16_t key : keys) list.Get(key);
  TMemoryStream out;
  list.Store(out);
  return 0;
}
