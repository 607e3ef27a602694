// The help page's files on Linux: the user's help cache, and whether the browser may read a
// folder (the files themselves: help_files_posix.cpp).
#include "platform/help/help_files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform {
namespace {

std::optional<std::string> HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(geteuid());
      entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/')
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

}  // namespace platform
