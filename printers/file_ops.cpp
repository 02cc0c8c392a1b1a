// TFileOps: the POSIX calls behind the seam.
#include "printers/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int TFileOps::Create(const std::string& path) {
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Each pass resumes where the last stopped: if pwrite takes 1000 of 4096 bytes, the next asks for
// 3096 at at + 1000. A count of 0 returns 0 without a call.
int TFileOps::Write(int fd, const void* buf, size_t count, off_t at) {
  const auto* p = static_cast<const char*>(buf);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(fd, p + done, count - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    // A zero return sets no errno and could repeat forever, so it ends the loop as a full disk.
    if (n == 0) {
      errno = ENOSPC;
      return -1;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

int TFileOps::Sync(int fd) { return ::fdatasync(fd); }

int TFileOps::Truncate(int fd, off_t size) { return ::ftruncate(fd, size); }

int TFileOps::SyncDirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "a/b" gives "a", "b" gives "."; "/b" needs its own case because substr(0, 0) would be empty.
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int result = ::fsync(fd);
  // close may overwrite errno, and the caller needs the one from fsync.
  const int code = errno;
  ::close(fd);
  errno = code;
  return result;
}

int TFileOps::Remove(const std::string& path) { return ::unlink(path.c_str()); }

TFileOps& TFileOps::System() {
  static TFileOps ops;
  return ops;
}
