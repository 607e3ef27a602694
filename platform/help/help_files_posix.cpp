// The help's files on a POSIX file system (Linux, and the page's memory in the browser):
// reading, writing through a rename, and looking into folders without following links.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/help/help_files.h"
#include "platform/host/regular_file_posix.h"

namespace platform {
namespace {

// A help file is a page of text and pictures; anything far larger is not one.
constexpr uint64_t kLargestHelpFile = 16 * 1024 * 1024;

}  // namespace

bool ReadHelpFile(const std::string& path, std::vector<char>& data) {
  return ReadRegularFile(path, kLargestHelpFile, O_NOFOLLOW, data);
}

// Writes through a temporary file and a rename, so a viewer still reading an earlier copy
// never sees half a file.
bool WriteHelpFile(const std::string& path, const std::vector<char>& data) {
  const std::string temporary = path + ".new";
  const int fd =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t put = write(fd, data.data() + done, data.size() - done);
    if (put <= 0) break;
    done += static_cast<size_t>(put);
  }
  bool ok = close(fd) == 0 && done == data.size();
  if (ok) ok = rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

bool HelpEntryKindOf(const std::string& path, HelpEntryKind& kind) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return false;
  kind = S_ISDIR(info.st_mode)   ? HelpEntryKind::Folder
         : S_ISREG(info.st_mode) ? HelpEntryKind::File
                                 : HelpEntryKind::Other;
  return true;
}

// Mode 0700: the cache is the user's alone.
bool MakeHelpFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ListHelpFolder(const std::string& path, std::vector<std::string>& names) {
  DIR* folder = opendir(path.c_str());
  if (folder == nullptr) return false;
  names.clear();
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(folder);
  return true;
}

std::string HelpPathIn(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

}  // namespace platform
