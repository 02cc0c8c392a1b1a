// The writer's lock, and the check that the name still names the locked file.
#include "printers/database_lock.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

int LockDatabaseFile(int fd, const std::string& path) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno;
  struct stat locked {};
  struct stat named {};
  if (::fstat(fd, &locked) != 0) return errno;
  if (::stat(path.c_str(), &named) != 0) {
    const int code = errno;
    ::flock(fd, LOCK_UN);
    return code == ENOENT ? ESTALE : code;
  }
  if (locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) return 0;
  ::flock(fd, LOCK_UN);
  return ESTALE;
}
