// The user's private runtime folder, and the check that makes a folder private.
#include "platform/host/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// True when `path` is a real folder (not a symbolic link) of this user that nobody else can
// write to or look into.
bool IsPrivateFolder(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) return false;
  if (info.st_uid != geteuid()) return false;
  if ((info.st_mode & 0077) != 0) return false;
  return true;
}

}  // namespace

// A folder in /tmp could have been made by someone else before us, as a trap.
bool EnsurePrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return IsPrivateFolder(path);
}

std::string RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    if (IsPrivateFolder(runtime)) return runtime;
    // In a folder another user owns or may write to, their lock and socket would end this
    // game at its start (and take its raise requests): the folder is passed over, as the
    // desktop's rules ask of one that is not the user's alone with mode 0700.
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) {
      std::fprintf(stderr,
                   "dravik: XDG_RUNTIME_DIR (%s) is not a folder of this user closed "
                   "to others; using another\n",
                   runtime);
    }
  }
  std::string fallback = "/tmp/dravik-" + std::to_string(geteuid());
  return EnsurePrivateFolder(fallback) ? fallback : std::string();
}

}  // namespace platform
