// Reads /proc/self/exe, growing the buffer until the whole path fits (up to 1 MiB).
#include "platform/self_path.h"

#include <unistd.h>

namespace platform {

std::string SelfPath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < path.size()) {
      path.resize(static_cast<size_t>(n));
      return path;
    }
    if (path.size() >= (1u << 20)) return {};
    path.resize(path.size() * 2);
  }
}

}  // namespace platform
