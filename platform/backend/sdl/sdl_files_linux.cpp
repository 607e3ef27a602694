// The SDL back end's files on Linux: descriptors opened close-on-exec, and without blocking on
// a FIFO or a device in the place of a wave file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/backend/sdl/sdl_files.h"
#include "platform/host/regular_file_posix.h"

namespace platform {

bool ReadSoundFile(const std::string& path, size_t limit, std::vector<uint8_t>& data) {
  return ReadRegularFile(path, limit, 0, data);
}

std::FILE* OpenTraceFile(const char* path) {
  const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "a");
  if (file == nullptr) close(fd);
  return file;
}

}  // namespace platform
