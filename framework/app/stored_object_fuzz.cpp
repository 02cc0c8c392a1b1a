// Fuzz target for the stored-object loader with every framework type registered: any bytes
// either load an object or leave a stream error, never a crash, a hang or an unbounded
// allocation. A loaded object is stored again and its stored form loaded once more, so Store
// and the loaders also meet whatever field values the first load accepted.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/app/register_app.h"
#include "framework/objects/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = RegisterFramework();
  (void)registered;
  TMemoryStream in(static_cast<int32_t>(size));
  in.Write(data, size);
  in.Seek(0);
  std::unique_ptr<TObject> obj = in.Get();
  if (obj == nullptr) {
    if (in.Ok() && size >= 2 && (data[0] != 0 || data[1] != 0)) __builtin_trap();
    return 0;
  }
  TMemoryStream out;
  out.Put(obj.get());
  if (!out.Ok()) return 0;
  out.Seek(0);
  std::unique_ptr<TObject> again = out.Get();
  if (again == nullptr || !out.Ok()) __builtin_trap();
  return 0;
}
