// The writer's lock on the printer database: an exclusive flock on the file, taken without
// waiting, held for as long as the writer keeps the file open.
//
// A lock protects only the file it is taken on. A program that replaces the file (compact,
// import) renames a new file over the name; a writer that opened the name just before and locks
// just after would hold the old, unlinked file and lose every change it confirms. So the lock
// counts only once the name is seen to still name the locked file (device and inode of both).
// A program that replaces the file holds the lock on the old file until the new one is in place,
// and takes the lock on the new file before it gets the name.
#pragma once

#include <string>

// Locks fd, opened by path. 0 when fd is locked and path names it; ESTALE when path names
// another file by now (fd is unlocked: open path again); EWOULDBLOCK when another writer holds
// the lock; else the errno of the failure.
int LockDatabaseFile(int fd, const std::string& path);
