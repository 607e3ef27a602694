// The help page's files on Linux: the user's help cache, and copies of files and folders that
// never follow a link nor leave the folders they were asked for.
#include "platform/device/help_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <optional>
#include <unordered_set>

namespace platform {
namespace {

// A help file is a page of text and pictures; anything far larger is not one.
constexpr off_t kLargestHelpFile = 16 * 1024 * 1024;
// How deep and how many files a copied folder may hold: a folder of pictures, not a tree.
constexpr int kDeepestFolder = 4;
constexpr int kMostFiles = 1000;

std::optional<std::string> HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_dir != nullptr &&
                                                 entry->pw_dir[0] == '/')
    return std::string(entry->pw_dir);
  return std::nullopt;
}

// Makes the folder `path` (mode 0700) when missing and says what keeps it from being the
// user's own: a real folder (not a link) of this user that nobody else may write to. "" when
// it is one. Others may read it (a help/ the user made with mode 0755): the pages are no secret,
// but a folder another user owns or may write to could have its pages swapped under the viewer.
std::string OwnFolderProblem(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    return "the folder " + path + " cannot be made (" + std::strerror(errno) + ")";
  }
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    return "the folder " + path + " cannot be looked at (" + std::strerror(errno) + ")";
  }
  if (S_ISLNK(info.st_mode)) return path + " is a link, not a folder of the game's own";
  if (!S_ISDIR(info.st_mode)) return path + " is not a folder";
  if (info.st_uid != geteuid()) return "the folder " + path + " belongs to another user";
  if ((info.st_mode & 0022) != 0) return "other users may write to the folder " + path;
  return {};
}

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

std::string HelpCacheFolder(std::string& problem) {
  std::string cache;
  if (const char* configured = std::getenv("XDG_CACHE_HOME");
      configured != nullptr && configured[0] == '/') {
    cache = configured;
  } else if (std::optional<std::string> home = HomeFolder()) {
    cache = *home + "/.cache";
  } else {
    problem = "there is no cache folder for its copy (neither XDG_CACHE_HOME nor HOME is set)";
    return {};
  }
  while (cache.size() > 1 && cache.back() == '/') cache.pop_back();
  // The cache may be new: made as the desktop makes it, for the user alone. It is the user's
  // own choice, and may be a link (to another disk); the game's folders in it are checked.
  struct stat info {};
  if (mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST) {
    problem = "the cache folder " + cache + " cannot be made (" + std::strerror(errno) + ")";
    return {};
  }
  if (stat(cache.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    problem = "the cache folder " + cache + " is not a folder";
    return {};
  }
  const std::string ours = cache + "/dravik";
  const std::string help = ours + "/help";
  problem = OwnFolderProblem(ours);
  if (problem.empty()) problem = OwnFolderProblem(help);
  return problem.empty() ? help : std::string();
}

bool IsInUsersOwnFolders(const std::string& folder) {
  std::optional<std::string> home = HomeFolder();
  if (!home) return false;
  char* realFolder = realpath(folder.c_str(), nullptr);
  char* realHome = realpath(home->c_str(), nullptr);
  bool inside = false;
  if (realFolder != nullptr && realHome != nullptr) {
    const std::string path = realFolder;
    std::string base = realHome;
    if (base != "/" && path.size() > base.size() && path.compare(0, base.size(), base) == 0 &&
        path[base.size()] == '/') {
      // No hidden folder on the way: confined browsers see the user's folders, not those.
      inside = path.find("/.", base.size()) == std::string::npos;
    }
  }
  std::free(realFolder);
  std::free(realHome);
  return inside;
}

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
