// Reading a whole regular file on a POSIX file system, without blocking on a FIFO or a device
// in its place, for the hosts with POSIX files (Linux, the page's memory in the browser).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads the regular file `path` of at most `limit` bytes into `data` (a link followed unless
// `openFlags` holds O_NOFOLLOW; the descriptor is opened close-on-exec); false when it cannot
// be opened, is no regular file or is larger. A read that ends early leaves what was read.
template <typename Byte>
bool ReadRegularFile(const std::string& path, uint64_t limit, int openFlags,
                     std::vector<Byte>& data) {
  static_assert(sizeof(Byte) == 1);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | openFlags);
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

}  // namespace platform
