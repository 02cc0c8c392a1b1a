// The program's own path: the real path of the running executable, from /proc/self/exe, so a
// program started through a symbolic link or a relative path still finds the files beside it.
#pragma once

#include <string>

namespace platform {

// Read anew on every call, so a program takes it once, at start: once the program file has been
// replaced or removed, the link names "<path> (deleted)". Empty when it cannot be read.
std::string SelfPath();

}  // namespace platform
