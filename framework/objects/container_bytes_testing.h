// Byte builders for tests of stored containers: little-endian integers, length-prefixed
// strings, a patch at an offset, and a whole resource-file container (header, the objects in the
// given order, an index of the same order with growth step 8, back link).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline std::string Le16(uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; }
inline std::string Le32(uint32_t v) {
  return Le16(static_cast<uint16_t>(v)) + Le16(static_cast<uint16_t>(v >> 16));
}
inline std::string Str(const std::string& s) { return static_cast<char>(s.size()) + s; }
inline std::string Patch(std::string bytes, size_t at, const std::string& with) {
  return bytes.replace(at, with.size(), with);
}

inline std::string Container(const std::vector<std::pair<std::string, std::string>>& objects) {
  std::string body;
  std::string index =
      Le16(static_cast<uint16_t>(objects.size())) + Le16(static_cast<uint16_t>(objects.size())) + Le16(8);
  for (const auto& [key, object] : objects) {
    index += Le32(static_cast<uint32_t>(12 + body.size())) + Le32(static_cast<uint32_t>(object.size())) + Str(key);
    body += object;
  }
  index += '\0';
  const auto indexPos = static_cast<uint32_t>(12 + body.size());
  const auto size = static_cast<uint32_t>(indexPos + index.size());
  return "FBPR" + Le32(size) + Le32(indexPos) + body + index + "FBBL" + Le32(size + 8);
}
