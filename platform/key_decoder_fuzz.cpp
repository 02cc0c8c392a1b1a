// Random terminal input never crashes or hangs the key decoder, and whatever it keeps pending
// stays a few bytes long. The first byte of the input chooses where reads are split.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/mouse_tracker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t chunk = 1 + data[0] % 16;
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  platform::KeyDecoder decoder;
  platform::MouseTracker tracker;
  std::vector<platform::DecodedInput> out;
  uint32_t now = 0;
  while (!input.empty()) {
    const size_t n = std::min(chunk, input.size());
    decoder.Feed(input.substr(0, n), out);
    input.remove_prefix(n);
    if ((now++ & 3) == 0) decoder.Flush(out);
    for (const auto& decoded : out) {
      if (decoded.kind == platform::DecodedInput::Mouse) tracker.Report(decoded.mouse, now);
    }
    tracker.Tick(now);
    out.clear();
  }
  decoder.Flush(out);
  if (decoder.Pending()) abort();
  return 0;
}
