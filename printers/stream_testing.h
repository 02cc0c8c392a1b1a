// Helpers for the tests of this directory: memory streams to and from byte strings.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/objects/memory_stream.h"

inline std::string StreamBytes(TStream& s) {
  const int32_t pos = s.GetPos();
  std::string bytes(static_cast<size_t>(s.GetSize()), '\0');
  s.Seek(0);
  s.Read(bytes.data(), bytes.size());
  s.Seek(pos);
  return bytes;
}

inline std::unique_ptr<TMemoryStream> StreamOf(std::string_view bytes) {
  auto s = std::make_unique<TMemoryStream>();
  s->Write(bytes.data(), bytes.size());
  s->Seek(0);
  return s;
}

// Bytes written as hexadecimal pairs, blanks ignored: Hex("52 4E 00 01").
inline std::string Hex(std::string_view text) {
  std::string out;
  int high = -1;
  for (char c : text) {
    int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      out += static_cast<char>(high * 16 + v);
      high = -1;
    }
  }
  return out;
}
