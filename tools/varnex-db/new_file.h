// Writing a whole file so that no instant leaves it half written: the bytes go into a new file
// beside it, created exclusively (never through a symbolic link, never over a file that is
// there), synced, and then put in its place in one step, with the directory synced after it.
//
// The new file is locked (the database's writer lock, database_lock.h) from its creation until
// it has its name, so that a writer that opens the name at once waits its turn, and so that a
// new file left behind by an interrupted program (no one holds its lock) is told from one being
// written: each call removes the new files of its own user beside the target that no program
// holds.
//
// A name that is a symbolic link is followed to the file it names: that file is the one
// replaced, in its own directory, and the link stays. A replaced file keeps its permissions
// and, where the system allows it, its owner; a new file gets 0666 less the umask.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/error.h"

enum class TNewFileMode {
  kCreate,   // refuse when something of that name exists
  kReplace,  // put the new bytes in the place of the file, or create it
};

platform::TError WriteNewFile(const std::string& path, std::string_view bytes, TNewFileMode mode);

// The same with the bytes written by fill, given the new file's descriptor (empty, open for
// reading and writing, owned by WriteNewFile), so that they need not stand in memory at once. An
// error of fill leaves nothing behind and is returned as it is.
platform::TError WriteNewFile(const std::string& path, TNewFileMode mode,
                              const std::function<platform::TError(int fd)>& fill);

// Writes bytes whole at the end of fd, the new file of path that fill is given; the error names
// path and the cause.
platform::TError WritePiece(int fd, const std::string& path, std::string_view bytes);

// True when path names an existing directory entry (a dangling link included).
bool PathExists(const std::string& path);
// True when path is a file that begins like a printer database: a command that writes text or a
// test page to a file it is given must not replace one.
bool HoldsDatabase(const std::string& path);
