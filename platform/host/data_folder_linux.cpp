// The program's own folder on Linux, and where its data folder lies from there.
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/data_folder.h"

namespace platform {

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// From the kernel's own link to the running program.
std::string ProgramFolder() {
  char buffer[4096];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  std::string path(buffer, static_cast<size_t>(length));
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The build tree's resources (the program in the build folder or one below it), then an
// installed prefix's share/dravik.
std::vector<std::string> DataFolderPlaces() {
  return {"/resources", "/../resources", "/../share/dravik"};
}

}  // namespace platform
