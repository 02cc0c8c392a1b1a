// TXmsStream: driver look-up, result checks, and transfers built from even-length moves.
#include "streams/xms_stream.h"

#include <cstring>
#include <limits>

// Keeps a stream's bytes in a driver block that is read and written in even lengths. Read and
// Write work at Position and hand the range to ReadBlock or WriteBlock, which split off odd ends
// for ReadByte or WriteByte; all of these end in MoveOut or MoveIn. Those two leave the driver's
// result in the shared XmsError, and CheckError then copies a failure into the stream. XmsEntry,
// XmsError and XmsProbed belong to all streams together, so a result must be checked before the
// next driver call.
platform::BlockMemory* TXmsStream::XmsEntry = nullptr;
uint8_t TXmsStream::XmsError = 0;
bool TXmsStream::XmsProbed = false;

std::unique_ptr<TXmsStream> TXmsStream::Create() {
  if (!XmsProbed) {
    XmsEntry = platform::BlockMemory::Find();
    XmsProbed = true;
  }
  // The result of the look-up, not an error left over from an earlier stream's call.
  XmsError = XmsEntry == nullptr ? platform::xmsNotImplemented : 0;
  std::unique_ptr<TXmsStream> s(new TXmsStream());
  if (!s->CheckError(stInitError)) return nullptr;
  XmsError = XmsEntry->Allocate(1, s->Handle);
  if (!s->CheckError(stInitError)) {
    // Without a block of its own the stream must not reach Free in the destructor.
    s->Handle = 0;
    return nullptr;
  }
  s->Blocks = 1;
  return s;
}

TXmsStream::~TXmsStream() {
  if (Handle != 0) XmsError = XmsEntry->Free(Handle);
}

bool TXmsStream::CheckError(int16_t code) {
  if (XmsError == 0) return true;
  ErrorInfo = XmsError;
  Status = code;
  return false;
}

bool TXmsStream::MoveOut(uint32_t offset, uint8_t* buf, uint32_t count) {
  // Handle 0 marks ordinary memory, where the offset is the address itself.
  XmsError = XmsEntry->Move({count, Handle, offset, 0, reinterpret_cast<uintptr_t>(buf)});
  return XmsError == 0;
}

bool TXmsStream::MoveIn(uint32_t offset, const uint8_t* buf, uint32_t count) {
  XmsError = XmsEntry->Move({count, 0, reinterpret_cast<uintptr_t>(buf), Handle, offset});
  return XmsError == 0;
}

bool TXmsStream::ReadByte(uint32_t offset, uint8_t& value) {
  uint8_t word[2];
  if (!MoveOut(offset & ~1u, word, 2)) return false;
  value = word[offset & 1];
  return true;
}

bool TXmsStream::WriteByte(uint32_t offset, uint8_t value) {
  uint8_t word[2];
  // The word is fetched first so that the neighbouring byte goes back unchanged.
  if (!MoveOut(offset & ~1u, word, 2)) return false;
  word[offset & 1] = value;
  return MoveIn(offset & ~1u, word, 2);
}

bool TXmsStream::ReadBlock(uint32_t offset, uint8_t* buf, uint32_t count) {
  if (count == 0) return true;
  // Offset 3 with count 10 becomes byte 3, one move of 8 bytes from offset 4, and byte 12.
  if (offset & 1) {
    if (!ReadByte(offset, buf[0])) return false;
    ++offset;
    ++buf;
    --count;
  }
  if (!MoveOut(offset, buf, count & ~1u)) return false;
  return (count & 1) == 0 || ReadByte(offset + count - 1, buf[count - 1]);
}

bool TXmsStream::WriteBlock(uint32_t offset, const uint8_t* buf, uint32_t count) {
  if (count == 0) return true;
  if (offset & 1) {
    if (!WriteByte(offset, buf[0])) return false;
    ++offset;
    ++buf;
    --count;
  }
  if (!MoveIn(offset, buf, count & ~1u)) return false;
  return (count & 1) == 0 || WriteByte(offset + count - 1, buf[count - 1]);
}

void TXmsStream::Read(void* buf, size_t count) {
  if (count == 0) return;
  auto* out = static_cast<uint8_t*>(buf);
  if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max() - Position)) {
    XmsError = platform::xmsInvalidLength;
  } else {
    // The return value can be dropped: count is above 0, so at least one move has set XmsError.
    ReadBlock(static_cast<uint32_t>(Position), out, static_cast<uint32_t>(count));
  }
  if (!CheckError(stReadError)) {
    std::memset(out, 0, count);
    return;
  }
  Position += static_cast<int32_t>(count);
}

void TXmsStream::Write(const void* buf, size_t count) {
  if (count == 0) return;
  const int64_t end = static_cast<int64_t>(Position) + static_cast<int64_t>(count);
  // Rounds up to whole kilobytes: an end of 1024 needs 1 block, 1025 needs 2.
  const int64_t newBlocks = (end - 1) / 1024 + 1;
  if (end > std::numeric_limits<int32_t>::max() || newBlocks > 0xFFFF) {
    // More than one block can hold: the driver's sizes stop at 65535 KB.
    XmsError = platform::xmsOutOfMemory;
    CheckError(stWriteError);
    return;
  }
  if (end + static_cast<int64_t>(count & 1) > static_cast<int64_t>(Blocks) * 1024) {
    XmsError = XmsEntry->Reallocate(Handle, static_cast<uint16_t>(newBlocks));
    if (!CheckError(stWriteError)) return;
    Blocks = static_cast<uint16_t>(newBlocks);
  }
  WriteBlock(static_cast<uint32_t>(Position), static_cast<const uint8_t*>(buf), static_cast<uint32_t>(count));
  if (!CheckError(stWriteError)) return;
  Position = static_cast<int32_t>(end);
  // Overwriting bytes inside the stream does not shorten it.
  if (Size < Position) Size = Position;
}

void TXmsStream::Seek(int32_t pos) {
  if (pos < 0 || pos > Size) {
    Error(stReadError, static_cast<int16_t>(pos & 0xFFFF));
    return;
  }
  Position = pos;
}
