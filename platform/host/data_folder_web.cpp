// The data folder in the browser: the page preloads the device's \Windows\ files into the
// program's own folder of its memory file system.
#include <sys/stat.h>

#include "platform/host/data_folder.h"

namespace platform {

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The program's folder in the page's file system; its files are preloaded below it.
std::string ProgramFolder() { return "/"; }

std::vector<std::string> DataFolderPlaces() { return {"data"}; }

}  // namespace platform
