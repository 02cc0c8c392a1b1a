// The stream registry: a table from 16-bit stream type id to the function that loads an object of
// that type from a stream. Ids are unique: registering the same class again changes nothing, an id
// that another class holds is refused (returns false) and leaves the first registration in place.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/objects/object.h"

class TStream;

using TStreamLoad = std::unique_ptr<TObject> (*)(TStream&);

struct TStreamRec {
  uint16_t ObjType;
  TStreamLoad Load;
  const char* Name;  // class name, for messages and tools
};

// Registers rec; false when rec.ObjType is 0, rec.Load is missing or another class holds the id.
bool RegisterType(const TStreamRec& rec);
// The registration for id, or nullptr.
const TStreamRec* FindStreamRec(uint16_t id);
// Removes every registration (tests only).
void ClearStreamRegistry();

// A load function for a class T with a constructor T(TStream&).
template <class T>
std::unique_ptr<TObject> LoadObject(TStream& s) {
  return std::make_unique<T>(s);
}
