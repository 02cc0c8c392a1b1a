// The bytes an object stores, for tests that compare what a view or a record writes.
#pragma once

#include <cstddef>
#include <string>

#include "framework/objects/memory_stream.h"
#include "framework/objects/object.h"

inline std::string StoredBytes(const TObject& obj) {
  TMemoryStream s;
  obj.Store(s);
  std::string bytes(static_cast<size_t>(s.GetSize()), '\0');
  s.Seek(0);
  s.Read(bytes.data(), bytes.size());
  return bytes;
}
