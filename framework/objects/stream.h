// TStream: the abstract byte stream of the framework, with status codes, little-endian typed
// access, length-prefixed strings and stored objects.
//
// Once Status is not stOk, Read and Write of the framework's streams do nothing (a Read then fills
// the buffer with zeros) until Reset. Errors are recorded through Error(), which also calls the
// process-wide error hook StreamError when one is set.
//
// Stored strings are a length byte followed by that many bytes. Stored objects are a 16-bit type
// id (little-endian) followed by the object's fields; id 0 means "no object". Objects stored
// inside objects may nest at most kMaxGetDepth deep; a deeper Get is a stGetError, so no byte
// sequence can drive the loaders into unbounded recursion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/objects/object.h"

enum : int16_t {
  stOk = 0,
  stError = -1,       // access error
  stInitError = -2,   // cannot initialise the stream
  stReadError = -3,   // read beyond the end of the stream
  stWriteError = -4,  // cannot expand the stream
  stGetError = -5,    // Get of an unregistered object type
  stPutError = -6,    // Put of an unregistered object type
};

class TStream;
// Called after every Error(); nullptr (the default) means no hook.
using TStreamErrorHook = void (*)(TStream&);
extern TStreamErrorHook StreamError;

class TStream : public TObject {
 public:
  int16_t Status = stOk;
  int16_t ErrorInfo = 0;

  ~TStream() override = default;

  // Records Code and Info in Status and ErrorInfo, then calls StreamError.
  virtual void Error(int16_t code, int16_t info);
  virtual void Flush() {}
  virtual int32_t GetPos() = 0;
  virtual int32_t GetSize() = 0;
  virtual void Read(void* buf, size_t count) = 0;
  virtual void Seek(int32_t pos) = 0;
  // Cuts the stream at the current position. Streams that cannot do it report stError.
  virtual void Truncate();
  virtual void Write(const void* buf, size_t count) = 0;

  // Copies count bytes from source at its position to this stream at its position.
  void CopyFrom(TStream& source, int32_t count);
  // Clears Status and ErrorInfo.
  void Reset();

  // Length-prefixed strings: at most 255 bytes; longer strings are written cut to 255.
  std::string ReadStr();
  // Reads a string into s, in the room s has (empty after an error).
  void ReadStr(std::string& s);
  void WriteStr(std::string_view s);

  // Stored objects through the registry: Get returns nullptr for id 0 and on any error (an
  // unregistered id sets stGetError with the id in ErrorInfo). Put(nullptr) writes id 0; an
  // object whose type is not registered sets stPutError.
  std::unique_ptr<TObject> Get();
  void Put(const TObject* obj);

  // Little-endian integers.
  uint8_t ReadU8();
  uint16_t ReadU16();
  int16_t ReadI16() { return static_cast<int16_t>(ReadU16()); }
  uint32_t ReadU32();
  int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
  void WriteU8(uint8_t v);
  void WriteU16(uint16_t v);
  void WriteI16(int16_t v) { WriteU16(static_cast<uint16_t>(v)); }
  void WriteU32(uint32_t v);
  void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }

  bool Ok() const { return Status == stOk; }

  static constexpr int kMaxGetDepth = 64;

 private:
  int getDepth_ = 0;
};

// Get with the expected class: nullptr (and stGetError when something else was read) unless the
// stored object is a T.
template <class T>
std::unique_ptr<T> GetAs(TStream& s) {
  std::unique_ptr<TObject> obj = s.Get();
  if (obj && dynamic_cast<T*>(obj.get()) == nullptr) {
    s.Error(stGetError, static_cast<int16_t>(obj->ObjType()));
    return nullptr;
  }
  return TakeAs<T>(std::move(obj));
}
