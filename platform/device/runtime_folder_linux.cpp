// The user's private runtime folder, and the check that makes a folder private.
#include "platform/device/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

// A folder in /tmp could have been made by someone else before us, as a trap.
bool EnsurePrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) return false;
  if (info.st_uid != geteuid()) return false;
  if ((info.st_mode & 0077) != 0) return false;
  return true;
}

std::string RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    struct stat info {};
    if (stat(runtime, &info) == 0 && S_ISDIR(info.st_mode)) return runtime;
  }
  std::string fallback = "/tmp/dravik-" + std::to_string(geteuid());
  return EnsurePrivateFolder(fallback) ? fallback : std::string();
}

}  // namespace platform
