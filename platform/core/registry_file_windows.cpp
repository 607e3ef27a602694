// The hive file on Windows: %APPDATA%\Dravik\registry.reg, read whole, moved aside when
// damaged, and replaced atomically so that nothing written is ever lost or half-written.
#include "platform/core/registry_file.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/registry.h"
#include "platform/win32/files.h"

namespace platform::registry {
namespace {

using win32::FileError;

LONG ErrorOf(FileError error) {
  switch (error) {
    case FileError::None:
      return ERROR_SUCCESS;
    case FileError::NotFound:
      return ERROR_FILE_NOT_FOUND;
    case FileError::AccessDenied:
      return ERROR_ACCESS_DENIED;
    case FileError::OutOfMemory:
      return ERROR_OUTOFMEMORY;
    case FileError::DiskFull:
      return ERROR_DISK_FULL;
    default:
      return ERROR_WRITE_FAULT;
  }
}

}  // namespace

std::optional<HiveLocation> LocateHive() {
  // The variable Windows sets for each user's roaming data, else the shell's known folder.
  std::string base = win32::EnvironmentFolder("APPDATA");
  if (base.empty()) base = win32::KnownFolderPath(win32::KnownFolder::RoamingAppData);
  if (base.empty()) return std::nullopt;
  return HiveInFolder(base + "\\Dravik", '\\');
}

LONG ReadHiveFile(const std::string& file, std::optional<std::string>& text, bool& tooLarge) {
  tooLarge = false;
  std::string content;
  bool missing = false;
  const FileError error = win32::ReadWholeFile(file, content, kMaxHiveBytes, missing, true);
  if (error != FileError::None) return ErrorOf(error);
  if (missing) {
    text.reset();
    return ERROR_SUCCESS;
  }
  return AcceptHiveText(std::move(content), text, tooLarge);
}

// Windows follows no link of the hive's: the file is moved as it is named.
std::string DamagedHiveFile(const std::string& hive) { return hive; }

HiveMove MoveHiveFile(const std::string& from, const std::string& to, bool replace) {
  switch (win32::RenameFile(from, to, replace)) {
    case FileError::None:
      return HiveMove::Moved;
    case FileError::Exists:
      return HiveMove::Taken;
    default:
      return HiveMove::Failed;
  }
}

// Temporaries are named file + ".tmp-" + process id + "-" + count (win32::ReplaceWholeFile).
// Another game of this user holds the instance mutex before it opens the registry, and this
// process has written none yet: every such regular file is left by a cut-off save.
void RemoveStaleTemporaries(const std::string& file) {
  const size_t slash = file.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash);
  const std::string prefix = (slash == std::string::npos ? file : file.substr(slash + 1)) + ".tmp-";
  std::vector<win32::FolderEntry> entries;
  if (!win32::ListFolder(folder, entries)) return;
  for (const win32::FolderEntry& entry : entries) {
    if (entry.kind != win32::EntryKind::File || entry.name.rfind(prefix, 0) != 0) continue;
    const std::string rest = entry.name.substr(prefix.size());
    const size_t dash = rest.find('-');
    const auto digits = [](std::string_view part) {
      return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string::npos || !digits(std::string_view(rest).substr(0, dash)) ||
        !digits(std::string_view(rest).substr(dash + 1))) {
      continue;
    }
    win32::RemoveFile(folder + "\\" + entry.name);
  }
}

LONG CommitHive(const HiveLocation& location, std::string_view text) {
  if (text.size() > kMaxHiveBytes) return ERROR_OUTOFMEMORY;
  if (const FileError error = win32::MakeFolders(location.folder); error != FileError::None) {
    return ErrorOf(error);
  }
  // Written in binary, exactly the bytes given, flushed before it takes the old one's place.
  return ErrorOf(win32::ReplaceWholeFile(location.file, text, true));
}

}  // namespace platform::registry
