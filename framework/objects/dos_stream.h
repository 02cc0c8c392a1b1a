// TDosStream: a stream on a file, opened with one of the DOS open modes below.
//
// The mode's high byte says create (3Ch: new empty file, or an existing one cut to 0) or open
// (3Dh); the low two bits give the access (0 read, 1 write, 2 both). Sharing bits (such as the
// deny-write 20h of 3D22h) are accepted and have no effect. A file whose owner write bit is clear
// is read-only: opening it for writing fails with EACCES, even for root. Directories do not open
// (EISDIR). A failed open leaves Status stInitError with errno in ErrorInfo; later system errors
// are stError with errno. Reading past the end is stReadError with the buffer zero-filled; the
// position then stays where it was. Flush makes the written bytes durable (fdatasync).
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/objects/stream.h"

enum : uint16_t {
  stCreate = 0x3C00,     // create a new file (or cut an existing one), read and write
  stOpenRead = 0x3D00,   // open an existing file for reading
  stOpenWrite = 0x3D01,  // open an existing file for writing
  stOpen = 0x3D02,       // open an existing file for reading and writing
};

class TDosStream : public TStream {
 public:
  TDosStream(std::string_view fileName, uint16_t mode);
  ~TDosStream() override;

  void Flush() override;
  int32_t GetPos() override { return Position; }
  int32_t GetSize() override;
  void Read(void* buf, size_t count) override;
  void Seek(int32_t pos) override;
  void Truncate() override;
  void Write(const void* buf, size_t count) override;

  // The file descriptor, -1 when the open failed.
  int Handle = -1;

 protected:
  // Whole transfers at a file offset; false after recording the error. The two-piece write puts
  // second right behind first in one system call.
  bool ReadAt(int64_t offset, void* buf, size_t count);
  bool WriteAt(int64_t offset, const void* buf, size_t count) { return WriteAt(offset, buf, count, nullptr, 0); }
  bool WriteAt(int64_t offset, const void* first, size_t firstCount, const void* second, size_t secondCount);
  // Up to count bytes at offset: the number read, 0 at the end of the file, -1 after recording
  // the error.
  int64_t ReadSome(int64_t offset, void* buf, size_t count);
  int64_t FileSize();

  int32_t Position = 0;
};
