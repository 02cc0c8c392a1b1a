// TFileOps: every change the printer database makes to its files, behind one seam, so that tests
// can record the changes (to replay a power loss at every write boundary) or make one of them fail
// (a full disk, an I/O error). System() hands them to the POSIX calls. Each returns 0 (Write: the
// whole count written) or -1 with errno set.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

class TFileOps {
 public:
  virtual ~TFileOps() = default;

  // Creates path for reading and writing, never an existing file and never through a symbolic
  // link (O_CREAT | O_EXCL | O_NOFOLLOW); the descriptor, or -1.
  virtual int Create(const std::string& path);
  // Writes all count bytes at offset at, going on after short writes.
  virtual int Write(int fd, const void* buf, size_t count, off_t at);
  // Makes what was written to fd durable (fdatasync).
  virtual int Sync(int fd);
  virtual int Truncate(int fd, off_t size);
  // Makes the names in the directory that holds path durable (fsync of the directory).
  virtual int SyncDirectoryOf(const std::string& path);
  virtual int Remove(const std::string& path);

  static TFileOps& System();
};
