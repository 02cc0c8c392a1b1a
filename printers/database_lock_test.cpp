// The writer's lock: taken only on the file the name still names.
#include "printers/database_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "printers/database_testing.h"

namespace {

// A writer that opened the name before another program put a new file in its place finds out
// when it locks, and locks the new file once it opens the name again; a second writer is then
// refused. A name removed meanwhile is stale too.
TEST(DatabaseLock, OnlyTheFileTheNameNamesCanBeLocked) {
  TScratch dir;
  const std::string path = dir.File("PRINTER.RES");
  const std::string replacement = dir.File(".PRINTER.RES.new-abcdef");
  SetFileBytes(path, "old");
  SetFileBytes(replacement, "new");
  const int old = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(old, 0);
  ASSERT_EQ(std::rename(replacement.c_str(), path.c_str()), 0);
  EXPECT_EQ(LockDatabaseFile(old, path), ESTALE);
  const int now = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  EXPECT_EQ(LockDatabaseFile(now, path), 0);
  const int second = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  EXPECT_EQ(LockDatabaseFile(second, path), EWOULDBLOCK);
  // The stale descriptor holds no lock that could keep a writer of the old file waiting.
  EXPECT_EQ(LockDatabaseFile(old, path), ESTALE);
  ::close(now);
  ::close(second);
  ASSERT_EQ(::unlink(path.c_str()), 0);
  EXPECT_EQ(LockDatabaseFile(old, path), ESTALE);
  ::close(old);
}

}  // namespace
