// The hive file on disk: its place under the user's data folder, reading it, and replacing it
// atomically so that nothing written is ever lost or half-written.
#include "platform/core/registry_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry.h"

namespace platform::registry {
namespace {

LONG ErrorOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case ENOMEM:
      return ERROR_OUTOFMEMORY;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    default:
      return ERROR_WRITE_FAULT;
  }
}

std::optional<std::string> HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return std::string(found->pw_dir);
  }
  return std::nullopt;
}

// Creates `folder` and its missing parents with mode 0700. Returns 0 or the errno.
int MakeFolders(const std::string& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
  if (errno != ENOENT) return errno;
  const size_t slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    if (const int error = MakeFolders(folder.substr(0, slash)); error != 0) return error;
  }
  if (mkdir(folder.c_str(), 0700) != 0) return errno == EEXIST ? 0 : errno;
  // The mode is meant exactly, whatever the process's umask takes away.
  chmod(folder.c_str(), 0700);
  return 0;
}

// Writes all of `text` to `fd`. Returns 0 or the errno.
int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

// Reads the file at `fd`, at most `limit` bytes and one more to see that there are more.
// Returns 0 or the errno.
int ReadAll(int fd, std::string& text, size_t limit) {
  char buffer[65536];
  while (text.size() <= limit) {
    const size_t want = std::min(sizeof buffer, limit + 1 - text.size());
    const ssize_t got = read(fd, buffer, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    text.append(buffer, static_cast<size_t>(got));
  }
  return 0;
}

// Renames `from` to `to` unless `to` exists (then fails with EEXIST). Returns 0 or -1 and errno.
int MoveWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system that cannot refuse to replace: look first. Only one game runs per user, so
  // nothing else takes the name in between.
  struct stat info {};
  if (lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return -1;
  }
  return rename(from.c_str(), to.c_str());
}

// The file that `file` names once the symbolic links in its place are followed (`file` itself
// when it is no link; a link that names nothing yet still gives the file it names): a hive
// kept in another folder (a synced one) through a link is replaced and kept aside there, so the
// link stays and its target sees every save. nullopt for a loop of links or one that cannot be
// read.
std::optional<std::string> FileBehindLinks(std::string file) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return file;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(file.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) return std::nullopt;
    target.resize(static_cast<size_t>(length));
    if (target.front() != '/') {
      const size_t slash = file.find_last_of('/');
      target = (slash == std::string::npos ? std::string() : file.substr(0, slash + 1)) + target;
    }
    file = std::move(target);
  }
  return std::nullopt;
}

// The folder holding `file`.
std::string FolderOf(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

// True for the name mkostemp gives a temporary file of `prefix`: six letters or digits after it.
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) return false;
  return std::all_of(
      name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      });
}

// Removes the stale temporary files of `hive` in its folder (see RemoveStaleTemporaries).
void RemoveStaleTemporariesOf(const std::string& hive, const timespec& before) {
  const std::string prefix = hive.substr(hive.find_last_of('/') + 1) + ".tmp-";
  const int folder = open(FolderOf(hive).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  DIR* listing = fdopendir(folder);
  if (listing == nullptr) {
    close(folder);
    return;
  }
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(listing)) {
    if (!IsTemporaryName(entry->d_name, prefix)) continue;
    struct stat info {};
    if (fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // A link or a folder of that name, or another user's file, is not the registry's own.
    if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) continue;
    // One changed since this run began may be the save of a game running beside this one.
    if (info.st_mtim.tv_sec > before.tv_sec ||
        (info.st_mtim.tv_sec == before.tv_sec && info.st_mtim.tv_nsec > before.tv_nsec)) {
      continue;
    }
    stale.emplace_back(entry->d_name);
  }
  for (const std::string& name : stale) unlinkat(folder, name.c_str(), 0);
  closedir(listing);
}

// The mode the new file of `file` gets: the one of the file it replaces (a file the player
// made read-only, or shared with the group, stays so), else the user's alone.
mode_t ModeToKeep(const std::string& file) {
  struct stat info {};
  if (stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  return 0600;
}

}  // namespace

std::optional<HiveLocation> LocateHive() {
  std::string base;
  // A relative XDG_DATA_HOME is not valid and is ignored, as the desktop's rules say.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
    base = data;
  } else if (std::optional<std::string> home = HomeFolder()) {
    base = *home + "/.local/share";
  } else {
    return std::nullopt;
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return HiveInFolder(base + "/dravik", '/');
}

LONG ReadHiveFile(const std::string& file, std::optional<std::string>& text, bool& tooLarge) {
  tooLarge = false;
  // Without blocking: a FIFO in the hive's place would hold the open until a writer comes.
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT) return ErrorOf(errno);
    text.reset();
    return ERROR_SUCCESS;
  }
  // Only a regular file can be a hive (a link is followed to what it names): a FIFO, a device
  // or a folder is a file that cannot be read.
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return ERROR_ACCESS_DENIED;
  }
  std::string content;
  const int error = ReadAll(fd, content, kMaxHiveBytes);
  close(fd);
  if (error != 0) return ErrorOf(error);
  return AcceptHiveText(std::move(content), text, tooLarge);
}

std::string DamagedHiveFile(const std::string& hive) {
  const std::optional<std::string> behind = FileBehindLinks(hive);
  return behind ? *behind : hive;
}

HiveMove MoveHiveFile(const std::string& from, const std::string& to, bool replace) {
  if (replace) return rename(from.c_str(), to.c_str()) == 0 ? HiveMove::Moved : HiveMove::Failed;
  if (MoveWithoutReplacing(from, to) == 0) return HiveMove::Moved;
  return errno == EEXIST ? HiveMove::Taken : HiveMove::Failed;
}

void RemoveStaleTemporaries(const std::string& file) {
  // File times are never later than this clock at the moment of the write, coarse or fine.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  RemoveStaleTemporariesOf(file, now);
  if (const std::optional<std::string> behind = FileBehindLinks(file); behind && *behind != file) {
    RemoveStaleTemporariesOf(*behind, now);
  }
}

LONG CommitHive(const HiveLocation& location, std::string_view text) {
  // A hive too large to be read back would be taken for damage at the next start.
  if (text.size() > kMaxHiveBytes) return ERROR_OUTOFMEMORY;
  if (const int error = MakeFolders(location.folder); error != 0) return ErrorOf(error);
  // Through a link to the file it names, in that file's folder: the rename replaces the
  // target, never the link.
  const std::optional<std::string> file = FileBehindLinks(location.file);
  if (!file) return ERROR_ACCESS_DENIED;
  const std::string folder = *file == location.file ? location.folder : FolderOf(*file);
  std::string temporary = *file + ".tmp-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return ErrorOf(errno);
  int error = fchmod(fd, ModeToKeep(*file)) == 0 ? WriteAll(fd, text) : errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), file->c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return ErrorOf(error);
  }
  // The rename itself is made durable by flushing the folder. The new file is in place either
  // way, so a folder that cannot be flushed does not undo the write.
  if (const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); handle >= 0) {
    fsync(handle);
    close(handle);
  }
  return ERROR_SUCCESS;
}

}  // namespace platform::registry
