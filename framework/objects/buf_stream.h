// TBufStream: a TDosStream with one buffer of BufSize bytes in front of the file.
//
// The buffer holds the file bytes [BufStart, BufStart + BufLen); when Dirty they are newer than
// the file and reach it on Flush, on a move of the buffer, on Truncate and on destruction.
// Transfers of at least BufSize bytes bypass the buffer, so big sequential reads and writes cost
// one system call each (a big write that continues dirty buffered bytes takes them along in the
// same call), and small ones one per BufSize bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/objects/dos_stream.h"

class TBufStream : public TDosStream {
 public:
  // size 0 stands for 1 byte.
  TBufStream(std::string_view fileName, uint16_t mode, uint16_t size);
  ~TBufStream() override;

  void Flush() override;
  int32_t GetSize() override;
  void Read(void* buf, size_t count) override;
  void Truncate() override;
  void Write(const void* buf, size_t count) override;

 private:
  // Writes a dirty buffer out; false after recording the error.
  bool WriteBack();
  // Copies from the buffer what it holds at Position onwards, at most count bytes.
  size_t TakeFromBuffer(uint8_t* out, size_t count);

  std::vector<uint8_t> Buffer;
  int64_t BufStart = 0;
  size_t BufLen = 0;
  bool Dirty = false;
};
