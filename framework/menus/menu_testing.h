// Helpers for the tests of this directory: stored bytes written by hand, and streams over them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/objects/memory_stream.h"

// Little-endian bytes in the order of a stored layout.
class Bytes {
 public:
  Bytes& U8(uint8_t v) { bytes_ += static_cast<char>(v); return *this; }
  Bytes& U16(uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
  Bytes& Str(std::string_view s) {
    U8(static_cast<uint8_t>(s.size()));
    bytes_ += s;
    return *this;
  }
  // A view header: origin, size, cursor, grow mode, drag mode, help context, state, options,
  // event mask.
  Bytes& ViewHeader(int x, int y, int w, int h, uint8_t growMode, uint16_t helpCtx,
                    uint16_t state, uint16_t options, uint16_t eventMask) {
    U16(x).U16(y).U16(w).U16(h).U16(0).U16(0);
    U8(growMode).U8(0x20).U16(helpCtx).U16(state).U16(options).U16(eventMask);
    return *this;
  }
  const std::string& str() const { return bytes_; }

 private:
  std::string bytes_;
};

inline std::unique_ptr<TMemoryStream> StreamOf(std::string_view bytes) {
  auto s = std::make_unique<TMemoryStream>();
  s->Write(bytes.data(), bytes.size());
  s->Seek(0);
  return s;
}

// Everything written to s.
inline std::string ContentsOf(TMemoryStream& s) {
  std::string bytes(static_cast<size_t>(s.GetSize()), '\0');
  s.Seek(0);
  s.Read(bytes.data(), bytes.size());
  return bytes;
}
