// The SDL back end's files on Linux: descriptors opened close-on-exec, and without blocking on
// a FIFO or a device in the place of a wave file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/backend/sdl/sdl_files.h"

namespace platform {

bool ReadSoundFile(const std::string& path, size_t limit, std::vector<uint8_t>& data) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  const bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
                  static_cast<uint64_t>(info.st_size) <= limit;
  if (ok) {
    data.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < data.size()) {
      const ssize_t got = read(fd, data.data() + done, data.size() - done);
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    data.resize(done);
  }
  close(fd);
  return ok;
}

std::FILE* OpenTraceFile(const char* path) {
  const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "a");
  if (file == nullptr) close(fd);
  return file;
}

}  // namespace platform
