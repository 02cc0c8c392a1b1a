// TResourceFile: stored objects kept under string keys in one stream, in the container format
// (layout and reader: resource_container.h).
//
// Opening: a container at stream offset 0 is used; otherwise the one a back link at the end of
// the stream leads to, which is how a container appended to an executable is found. With no
// header at either place the set is empty (index position 12, empty index) and nothing is
// written unless it is changed. A container that ReadContainer finds a problem in leaves the
// stream in stReadError with an empty index.
//
// Put writes the object at the index position (over the old index on disk) and moves the index
// position behind it; WriteIndex writes index and back link in one transfer, then the header;
// Flush is WriteIndex and then the stream's own Flush. Until then the header on disk names the
// old index, so a user that wants the stream consistent after each change calls Flush after every
// Put and Delete; a stream that commits its writes explicitly (the printer database's) is given
// WriteIndex and then committed by its owner. The destructor flushes what is not written yet.
// Nothing is ever truncated or compacted.
//
// For users that write: check HeaderFound() (and the stream status) before changing a stream
// that holds other bytes, since an empty set writes its first object at offset 12. Put returns
// false, leaving the index as it was, when the stream is in error, the object's type is not
// registered (stPutError), a write fails, or the index is full (no stream error then). A Get
// that fails to read its object leaves the stream in error, as every stream error does: later
// calls do nothing until the owner resets the stream.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/objects/object.h"
#include "framework/objects/resource_container.h"
#include "framework/objects/resource_index.h"
#include "framework/objects/stream.h"

class TResourceFile : public TObject {
 public:
  // stream may be empty: the resource file then holds nothing and writes nothing.
  explicit TResourceFile(std::unique_ptr<TStream> stream);
  // On a stream whose container has been read already (ReadContainer(*stream, ...)).
  TResourceFile(std::unique_ptr<TStream> stream, TContainer container);
  ~TResourceFile() override;

  TStream* Stream() const { return StreamPtr.get(); }

  int Count() const { return Index.Count(); }
  std::string_view KeyAt(int i) const { return Index.At(i).Key; }
  TResourceItem ItemAt(int i) const { return Index.At(i); }
  const TResourceIndex& Items() const { return Index; }

  // The object stored under key (exact bytes, at most 255 of them), or nullptr when the key is
  // missing or the object cannot be read. One object that does not decode says nothing about
  // the others: its error goes to GetStatus/GetErrorInfo and the stream, when it was in order
  // before, is cleared again for the next Get and Put.
  std::unique_ptr<TObject> Get(std::string_view key);
  // Status and ErrorInfo of the last Get that failed to read its object (stOk when none did).
  int16_t GetStatus() const { return LastGetStatus; }
  int16_t GetErrorInfo() const { return LastGetInfo; }
  bool Put(const TObject* obj, std::string_view key);
  // Removes key from the index; the object's bytes stay. Nothing changes for a missing key.
  void Delete(std::string_view key);
  // Writes index, back link and header into the stream when something changed; true when the
  // stream is OK.
  bool WriteIndex();
  // WriteIndex, then the stream's Flush when something was written.
  bool Flush();

  int32_t BasePos() const { return Base; }
  bool HeaderFound() const { return Found; }
  uint32_t IndexPos() const { return IndexPosition; }
  // Container size from the header read or last written (0 when there is none).
  uint32_t ContainerSize() const { return Container; }
  bool Modified() const { return Changed; }

 private:
  void Adopt(TContainer container);

  std::unique_ptr<TStream> StreamPtr;
  TResourceIndex Index;
  int16_t LastGetStatus = stOk;
  int16_t LastGetInfo = 0;
  int32_t Base = 0;
  uint32_t IndexPosition = 12;
  uint32_t Container = 0;
  bool Found = false;
  bool Changed = false;
};
