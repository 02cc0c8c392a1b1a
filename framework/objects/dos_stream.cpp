// TDosStream: POSIX open, pread, pwritev, ftruncate and fdatasync behind the DOS stream modes.
#include "framework/objects/dos_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Carries out the stream operations with POSIX calls that take an explicit offset, so Position
// alone decides where a transfer happens and the descriptor's own offset is not used. The
// constructor either ends with an open Handle or records stInitError and leaves it at -1. The
// transfer helpers retry interrupted calls and record failures themselves, so their callers only
// test the result and move Position after success.
int16_t Errno() { return static_cast<int16_t>(errno); }

}  // namespace

TDosStream::TDosStream(std::string_view fileName, uint16_t mode) {
  // For 0x3D22 the high byte says open and the low two bits give 2, read and write; the 0x20 is
  // masked away. Create takes read and write whatever the low bits say.
  const bool create = (mode & 0xFF00) == 0x3C00;
  const int access = create ? 2 : (mode & 0x03);
  if ((!create && (mode & 0xFF00) != 0x3D00) || access == 3) {
    Error(stInitError, EINVAL);
    return;
  }
  // A name with a NUL byte would silently open another file.
  if (fileName.find('\0') != std::string_view::npos) {
    Error(stInitError, ENOENT);
    return;
  }
  const std::string path(fileName);
  int flags = O_CLOEXEC | (access == 0 ? O_RDONLY : access == 1 ? O_WRONLY : O_RDWR);
  // O_TRUNC is left out on purpose: the file is cut only after the checks below, so a refused one
  // keeps its contents.
  if (create) flags |= O_CREAT;
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    Error(stInitError, Errno());
    return;
  }
  struct stat st {};
  // Holds the error code across close, which may change errno.
  int failure = 0;
  if (::fstat(fd, &st) != 0) {
    failure = errno;
  } else if (S_ISDIR(st.st_mode)) {
    failure = EISDIR;
  } else if (access != 0 && (st.st_mode & S_IWUSR) == 0) {
    failure = EACCES;  // read-only attribute, honoured for root too
  } else if (create && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
    failure = errno;
  }
  if (failure != 0) {
    ::close(fd);
    Error(stInitError, static_cast<int16_t>(failure));
    return;
  }
  // Set only once every check has passed, so the destructor never closes a descriptor that was
  // already closed here.
  Handle = fd;
}

TDosStream::~TDosStream() {
  if (Handle >= 0) ::close(Handle);
}

void TDosStream::Flush() {
  if (!Ok()) return;
  // Pipes and devices cannot be synced; that is no error of the stream.
  if (::fdatasync(Handle) != 0 && errno != EINVAL && errno != EROFS) Error(stError, Errno());
}

int64_t TDosStream::FileSize() {
  struct stat st {};
  if (::fstat(Handle, &st) != 0) {
    Error(stError, Errno());
    return 0;
  }
  return st.st_size;
}

int32_t TDosStream::GetSize() {
  if (!Ok()) return 0;
  const int64_t size = FileSize();
  return size > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                    : static_cast<int32_t>(size);
}

bool TDosStream::ReadAt(int64_t offset, void* buf, size_t count) {
  auto* out = static_cast<uint8_t*>(buf);
  size_t done = 0;
  while (done < count) {
    // pread may deliver less than asked, so each round continues behind the bytes already read.
    const ssize_t n = ::pread(Handle, out + done, count - done, offset + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Error(stError, Errno());
      return false;
    }
    // Zero bytes while some are still wanted means the end of the file.
    if (n == 0) {
      Error(stReadError, 0);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

int64_t TDosStream::ReadSome(int64_t offset, void* buf, size_t count) {
  for (;;) {
    const ssize_t n = ::pread(Handle, buf, count, offset);
    if (n >= 0) return n;
    if (errno != EINTR) {
      Error(stError, Errno());
      return -1;
    }
  }
}

bool TDosStream::WriteAt(int64_t offset, const void* first, size_t firstCount, const void* second,
                         size_t secondCount) {
  const auto* a = static_cast<const uint8_t*>(first);
  const auto* b = static_cast<const uint8_t*>(second);
  const size_t total = firstCount + secondCount;
  size_t done = 0;
  while (done < total) {
    iovec pieces[2];
    int n = 0;
    // Resumes after a partial write. With pieces of 4 and 10 bytes and 6 written, the first is
    // left out and the second starts at its byte 2, with 8 to go.
    if (done < firstCount) pieces[n++] = {const_cast<uint8_t*>(a + done), firstCount - done};
    if (secondCount > 0) {
      const size_t from = done > firstCount ? done - firstCount : 0;
      pieces[n++] = {const_cast<uint8_t*>(b + from), secondCount - from};
    }
    const ssize_t written = ::pwritev(Handle, pieces, n, offset + static_cast<int64_t>(done));
    if (written < 0) {
      if (errno == EINTR) continue;
      Error(errno == ENOSPC ? stWriteError : stError, Errno());
      return false;
    }
    // Without this a call that writes nothing would repeat forever.
    if (written == 0) {
      Error(stWriteError, 0);
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

void TDosStream::Read(void* buf, size_t count) {
  if (count == 0) return;
  // Position is never negative, so the subtraction cannot overflow, while adding count to Position
  // could.
  if (!Ok() || count > static_cast<size_t>(std::numeric_limits<int32_t>::max() - Position) ||
      !ReadAt(Position, buf, count)) {
    // Also clears what ReadAt may have delivered before it failed.
    std::memset(buf, 0, count);
    if (Ok()) Error(stReadError, 0);
    return;
  }
  Position += static_cast<int32_t>(count);
}

void TDosStream::Seek(int32_t pos) {
  if (!Ok()) return;
  if (pos < 0) {
    Error(stError, EINVAL);
    return;
  }
  // A position past the end is accepted: a read there fails, and a write leaves a gap that reads
  // as zeros.
  Position = pos;
}

void TDosStream::Truncate() {
  if (!Ok()) return;
  // ftruncate also lengthens: with Position past the end, the file grows to it with zeros.
  if (::ftruncate(Handle, Position) != 0) Error(stError, Errno());
}

void TDosStream::Write(const void* buf, size_t count) {
  if (count == 0 || !Ok()) return;
  if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max() - Position)) {
    Error(stWriteError, 0);
    return;
  }
  if (WriteAt(Position, buf, count)) Position += static_cast<int32_t>(count);
}
