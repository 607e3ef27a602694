// The help page's files in the browser: the device's files are in the page's memory, where the
// help is copied as HTML with its pictures as on the desktop; the site serves the same copy
// (made by the build from the same data folder) for the browser to show.
#include "platform/device/help_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// A help file is a page of text and pictures; anything far larger is not one.
constexpr off_t kLargestHelpFile = 16 * 1024 * 1024;
// How deep and how many files a copied folder may hold: a folder of pictures, not a tree.
constexpr int kDeepestFolder = 4;
constexpr int kMostFiles = 1000;

// Creates `path` (mode 0700) when missing; true when it is then a real folder.
bool MakeFolder(const std::string& path, mode_t mode) {
  if (mkdir(path.c_str(), mode) != 0 && errno != EEXIST) return false;
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CopyFolder(const std::string& source, const std::string& target, int depth, int& files);

bool CopyEntry(const std::string& source, const std::string& target, int depth, int& files) {
  struct stat info {};
  if (lstat(source.c_str(), &info) != 0) return false;
  if (S_ISDIR(info.st_mode)) return CopyFolder(source, target, depth, files);
  if (!S_ISREG(info.st_mode)) return true;  // a link or a device: not part of the help
  if (++files > kMostFiles) return false;
  std::vector<char> data;
  return ReadHelpFile(source, data) && WriteHelpFile(target, data);
}

bool CopyFolder(const std::string& source, const std::string& target, int depth, int& files) {
  if (depth > kDeepestFolder || !MakeFolder(target, 0700)) return false;
  DIR* folder = opendir(source.c_str());
  if (folder == nullptr) return false;
  bool ok = true;
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !IsPlainHelpName(name)) continue;
    const std::string part(name);
    if (!CopyEntry(source + "/" + part, target + "/" + part, depth + 1, files)) ok = false;
  }
  closedir(folder);
  return ok;
}

}  // namespace

// A folder of the page's memory: nobody else shares the device's files there.
std::string HelpCacheFolder(std::string& problem) {
  const std::string ours = "/tmp/dravik";
  const std::string help = ours + "/help";
  if (MakeFolder(ours, 0700) && MakeFolder(help, 0700)) return help;
  problem = "the page's folder " + help + " cannot be made";
  return {};
}

// The browser sees only what the site serves, never the device's own files.
bool IsInUsersOwnFolders(const std::string&) { return false; }

bool ReadHelpFile(const std::string& path, std::vector<char>& data) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kLargestHelpFile;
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

bool CopyHelpEntry(const std::string& source, const std::string& target) {
  int files = 0;
  return CopyEntry(source, target, 0, files);
}

}  // namespace platform
