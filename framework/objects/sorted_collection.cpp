// Plain byte order of keys, shared by every sorted collection and the resource index.
#include "framework/objects/sorted_collection.h"

#include <algorithm>
#include <cstring>

int CompareBytes(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  if (c != 0) return c;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}
