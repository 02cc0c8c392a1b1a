// The stream registry: one process-wide table from type id to registration.
#include "framework/objects/stream_registry.h"

#include <unordered_map>

namespace {

// Holds the table as a function-local static, built on first use, so registration also works from
// initialisers of other globals.
std::unordered_map<uint16_t, TStreamRec>& Registry() {
  static std::unordered_map<uint16_t, TStreamRec> registry;
  return registry;
}

}  // namespace

bool RegisterType(const TStreamRec& rec) {
  if (rec.ObjType == 0 || rec.Load == nullptr) return false;
  const auto [it, added] = Registry().emplace(rec.ObjType, rec);
  // emplace keeps an existing entry; equal loaders count as the same class, whatever Name says.
  return added || it->second.Load == rec.Load;
}

const TStreamRec* FindStreamRec(uint16_t id) {
  auto it = Registry().find(id);
  // Later registrations do not move entries, so the pointer holds until ClearStreamRegistry.
  return it == Registry().end() ? nullptr : &it->second;
}

void ClearStreamRegistry() { Registry().clear(); }
