// TObject: the root of every framework and program object that can be stored in a stream.
//
// A stored object is written as its 16-bit stream type id followed by its fields (Store); the id
// is what ObjType() returns and must be registered (stream_registry.h) before Put or Get use it.
// TakeAs hands an object over as its own class.
#pragma once

#include <cstdint>
#include <memory>

class TStream;

// The stream type id of classes that are never stored.
inline constexpr uint16_t idNotStored = 0;

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // Stream type id of the object's class; 0 for classes that are never stored.
  virtual uint16_t ObjType() const { return idNotStored; }
  // Writes the object's fields (without the type id).
  virtual void Store(TStream&) const {}
};

// obj as a T, or nothing (obj destroyed) when it is none or of another class.
template <class T>
std::unique_ptr<T> TakeAs(std::unique_ptr<TObject> obj) {
  if (auto* t = dynamic_cast<T*>(obj.get())) {
    obj.release();
    return std::unique_ptr<T>(t);
  }
  return nullptr;
}
