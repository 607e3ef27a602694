// Files and folders on Windows by UTF-8 paths, for the host files that cannot meet <windows.h>.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win32 {

// What went wrong, in the few kinds the callers tell apart.
enum class FileError { None, NotFound, AccessDenied, OutOfMemory, DiskFull, Exists, Other };

// The folder of an environment variable (UTF-8, backslashes), "" when it is unset or not an
// absolute path.
std::string EnvironmentFolder(const char* name);

enum class KnownFolder { RoamingAppData, LocalAppData };
// The user's known folder from the shell (SHGetKnownFolderPath); "" when there is none.
std::string KnownFolderPath(KnownFolder folder);

// The folder of the running program, "" when it cannot be had.
std::string ProgramFolder();

// The short (8.3) name of the existing `path`, "" when it has none or cannot be had.
std::string ShortPath(const std::string& path);

// Whether `path` names a folder.
bool IsFolder(const std::string& path);

// Creates `folder` and its missing parents. FileError::None when it is then a folder.
FileError MakeFolders(const std::string& folder);

// Reads the whole regular file `path` into `data`, at most `limit` bytes and one more to show
// that there are more. `missing` tells a file that is not there (then FileError::None and
// nothing read) from one that cannot be read. A folder, a device or a pipe in its place is
// FileError::AccessDenied; with `followLinks` false, so is a symbolic link or junction.
FileError ReadWholeFile(const std::string& path, std::string& data, size_t limit, bool& missing,
                        bool followLinks);

// Replaces `path` with `data`: a temporary file beside it is written (and with `flush` flushed
// to the disk) and then put in its place with ReplaceFileW, or MoveFileExW when there was no
// file yet or the replacement failed half-way. The old file is untouched on failure.
FileError ReplaceWholeFile(const std::string& path, std::string_view data, bool flush);

// Renames `from` to `to`; FileError::Exists when `to` is there and `replace` is false.
FileError RenameFile(const std::string& from, const std::string& to, bool replace);

enum class EntryKind { File, Folder, Other };
struct FolderEntry {
  std::string name;  // UTF-8
  EntryKind kind;    // links and junctions are Other
};
// The entries of `folder` without "." and ".."; false when it cannot be listed.
bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries);

// Deletes the file `path`; false when it is not deleted.
bool RemoveFile(const std::string& path);

// The kind of what `path` names, links not followed; false when nothing is there.
bool EntryKindOf(const std::string& path, EntryKind& kind);

}  // namespace platform::win32
