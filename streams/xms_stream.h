// TXmsStream: a stream whose bytes live in one extended-memory block of the XMS driver
// (platform/block_memory.h).
//
// Fields: Handle (the block), Size (highest position ever written), Position, Blocks (the
// block's size in KB). The driver is looked for once per process (XmsProbed); its last result
// is XmsError (0 for none), cleared before each driver call. After each step a non-zero
// XmsError goes to ErrorInfo and the step's status (stInitError, stReadError, stWriteError) to
// Status directly, without Error(); a failed read or write leaves Position, Size and Blocks as
// they were (a failed read zero-fills the buffer). Transfers do not test Status first.
//
// The driver moves even lengths only: a transfer is one move for its even middle (made also when
// that length is 0) plus, for an odd end, a move of that end's word (a read and a write of the
// word when writing). A transfer of 0 bytes calls no driver function. A write that passes the
// block reallocates it once, to exactly the kilobytes that hold the last byte written. Reads are not compared with
// Size: inside the block they return what it holds. Seek past Size (or below 0) is
// Error(stReadError, low 16 bits of the position) and leaves Position unchanged.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/objects/stream.h"
#include "platform/block_memory.h"

class TXmsStream : public TStream {
 public:
  // An empty stream of one kilobyte; nothing when there is no driver or no kilobyte left.
  static std::unique_ptr<TXmsStream> Create();
  ~TXmsStream() override;

  int32_t GetPos() override { return Position; }
  int32_t GetSize() override { return Size; }
  void Read(void* buf, size_t count) override;
  void Seek(int32_t pos) override;
  void Write(const void* buf, size_t count) override;

  uint16_t Handle = 0;
  int32_t Size = 0;
  int32_t Position = 0;
  uint16_t Blocks = 0;

  static platform::BlockMemory* XmsEntry;
  static uint8_t XmsError;
  static bool XmsProbed;

 private:
  TXmsStream() = default;

  bool CheckError(int16_t code);
  bool ReadByte(uint32_t offset, uint8_t& value);
  bool WriteByte(uint32_t offset, uint8_t value);
  bool ReadBlock(uint32_t offset, uint8_t* buf, uint32_t count);
  bool WriteBlock(uint32_t offset, const uint8_t* buf, uint32_t count);
  bool MoveOut(uint32_t offset, uint8_t* buf, uint32_t count);
  bool MoveIn(uint32_t offset, const uint8_t* buf, uint32_t count);
};
