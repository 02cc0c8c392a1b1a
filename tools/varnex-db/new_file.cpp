// A whole file written through a new file beside it (new_file.h).
#include "tools/varnex-db/new_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "framework/objects/resource_container.h"
#include "printers/database_lock.h"
#include "printers/file_kind.h"

namespace {

using platform::TError;
using platform::TErrorCode;

TError SystemError(const std::string& path, const std::string& what, int code) {
  // The code picks the kind of error: a full disk (ENOSPC) gives kIo, a refused permission
  // (EACCES) gives kCannotOpen.
  return {code == ENOSPC || code == EFBIG || code == EIO ? TErrorCode::kIo : TErrorCode::kCannotOpen, path,
          what + ": " + std::strerror(code)};
}

mode_t NewFileMode() {
  // umask can be read only by setting it, so it is set to 0 and put back at once. The mask belongs
  // to the whole process. A mask of 022 makes the result 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than offered: if 4096 of 10000 are taken, the next round offers
    // the other 5904.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of 0 sets no errno, yet the caller reports errno, so one is supplied.
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Syncing a file does not cover its directory entry, hence this extra step. Its failure is not
// reported, as the file is already in place.
void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The file that path stands for: path itself, or the file a symbolic link names.
TError ResolveTarget(const std::string& path, std::string& target, struct stat& old, bool& exists) {
  struct stat link{};
  target = path;
  exists = ::lstat(path.c_str(), &link) == 0;
  if (!exists) return errno == ENOENT ? TError() : SystemError(path, "cannot be looked up", errno);
  if (S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) {
      return SystemError(path, "is a symbolic link that names no file", errno);
    }
    target = resolved;
  }
  if (::stat(target.c_str(), &old) != 0) return SystemError(path, "cannot be looked up", errno);
  if (!S_ISREG(old.st_mode)) return {TErrorCode::kCannotOpen, path, NotAFileText(old.st_mode)};
  return {};
}

// The name of every new file for base begins so, six random characters follow.
std::string NewFilePrefix(const std::string& base) { return "." + base + ".new-"; }

// Removes the new files for base left in dir by interrupted programs of this user: those no
// program holds the lock of.
void RemoveLeftNewFiles(const std::string& dir, const std::string& base) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  const std::string prefix = NewFilePrefix(base);
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string path = dir + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        LockDatabaseFile(fd, path) == 0) {
      ::unlink(path.c_str());
    }
    ::close(fd);
  }
  ::closedir(d);
}

// A new file for base in dir, created and locked: its descriptor (temp names it), or -1 with
// errno. A new file that a cleaner removed before it was locked is made again.
int CreateLockedNewFile(const std::string& dir, const std::string& base, std::string& temp) {
  for (;;) {
    temp = dir + "/" + NewFilePrefix(base) + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    const int lock = LockDatabaseFile(fd, temp);
    if (lock == 0) return fd;
    ::close(fd);
    if (lock != ESTALE) {
      ::unlink(temp.c_str());
      errno = lock;
      return -1;
    }
  }
}

}  // namespace

bool PathExists(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

bool HoldsDatabase(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  char magic[sizeof kContainerMagic] = {};
  const bool found = ::read(fd, magic, sizeof magic) == sizeof magic &&
                     std::memcmp(magic, kContainerMagic, sizeof magic) == 0;
  ::close(fd);
  return found;
}

TError WriteNewFile(const std::string& path, std::string_view bytes, TNewFileMode mode) {
  return WriteNewFile(path, mode, [&](int fd) { return WritePiece(fd, path, bytes); });
}

TError WritePiece(int fd, const std::string& path, std::string_view bytes) {
  return WriteAll(fd, bytes) ? TError() : SystemError(path, "cannot be written", errno);
}

TError WriteNewFile(const std::string& path, TNewFileMode mode, const std::function<TError(int fd)>& fill) {
  if (mode == TNewFileMode::kCreate && PathExists(path)) {
    return {TErrorCode::kCannotOpen, path, "already exists; it is left as it is"};
  }
  std::string target;
  struct stat old{};
  bool exists = false;
  if (TError error = ResolveTarget(path, target, old, exists); !error.Ok()) return error;

  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  RemoveLeftNewFiles(dir, base);
  std::string temp;
  const int fd = CreateLockedNewFile(dir, base, temp);
  if (fd < 0) return SystemError(path, "no new file can be made beside it", errno);

  // The bytes go in while the file is still its creator's alone (mode 0600): the permissions it
  // takes over may deny writing.
  TError error = fill(fd);
  bool ok = error.Ok() && ::fchmod(fd, exists ? (old.st_mode & 07777) : NewFileMode()) == 0;
  if (ok && exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
    (void)!::fchown(fd, old.st_uid, old.st_gid);  // keeping the owner is allowed to root only
  }
  ok = ok && ::fsync(fd) == 0;
  int code = errno;
  if (ok) {
    if (mode == TNewFileMode::kReplace) {
      ok = ::rename(temp.c_str(), target.c_str()) == 0;
    } else {
      ok = ::link(temp.c_str(), target.c_str()) == 0;  // fails when the name was taken meanwhile
    }
    code = errno;
  }
  if (!ok || mode == TNewFileMode::kCreate) ::unlink(temp.c_str());
  ::close(fd);  // the lock ends once the file has its name (or is gone)
  if (!error.Ok()) return error;
  if (!ok) {
    if (code == EEXIST) return {TErrorCode::kCannotOpen, path, "already exists; it is left as it is"};
    return SystemError(path, "cannot be written", code);
  }
  SyncDirectory(dir);
  return {};
}
