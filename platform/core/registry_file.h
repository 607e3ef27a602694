// Where the user's hive file lives, and reading and committing it safely.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/registry_hive.h"
#include "platform/types.h"

namespace platform::registry {

struct HiveLocation {
  std::string folder;  // Linux: $XDG_DATA_HOME/dravik, XDG_DATA_HOME defaulting to
                       // $HOME/.local/share. Windows: %APPDATA%\Dravik. The browser: dravik.
  std::string file;    // folder + "/registry.reg" (Windows: "\registry.reg")
};

// The largest hive read: the game's own is about 10 KB, so one a hundred times larger is damage.
inline constexpr size_t kMaxHiveBytes = size_t{1} << 20;

// The same on every host (registry_file.cpp).
// The hive in the game's own folder `folder` of the user's data: registry.reg in it, after
// `separator` (the host's between the names of a path).
HiveLocation HiveInFolder(std::string folder, char separator);
// What a read of the whole hive file gives for the `content` read: `text` is the content, or
// nullopt with `tooLarge` set when it is larger than kMaxHiveBytes. Returns ERROR_SUCCESS.
LONG AcceptHiveText(std::string content, std::optional<std::string>& text, bool& tooLarge);

// Each host has its own of these (registry_file_<host>.cpp).
// The location for the current environment, read anew at each call; nullopt when neither
// XDG_DATA_HOME nor HOME (nor the password database) names an absolute folder (on Windows:
// neither %APPDATA% nor the shell's roaming application data folder).
std::optional<HiveLocation> LocateHive();

// Reads the whole of `file` into `text`; nullopt for a missing file, and for one larger than
// kMaxHiveBytes, which sets `tooLarge`. Returns ERROR_SUCCESS or the error of a file that is
// there but cannot be read (ERROR_ACCESS_DENIED for anything but a regular file). Never
// blocks on a FIFO and never reads more than kMaxHiveBytes + 1 bytes.
LONG ReadHiveFile(const std::string& file, std::optional<std::string>& text, bool& tooLarge);

// How many damaged hives are kept: file + ".bad", then ".bad.1" up to ".bad.9".
inline constexpr int kKeptDamagedHives = 10;

// Renames a damaged `file` to the first free of file + ".bad", ".bad.1" ... (the last one is
// replaced when all are taken), warning on standard error with what `error` found. A symbolic
// link stays in place: the file it names is renamed, beside itself. Returns ERROR_SUCCESS, or
// ERROR_INVALID_DATA when it cannot be moved: it must then be left untouched, never
// overwritten. The same on every host (registry_aside.cpp), over the two calls below.
LONG MoveDamagedHiveAside(const std::string& file, const ParseError& error);

// The file a damaged `hive` is: on Linux the file its symbolic links name (`hive` itself when
// it is none, or when they cannot be followed); elsewhere `hive`.
std::string DamagedHiveFile(const std::string& hive);

enum class HiveMove { Moved, Taken, Failed };
// Moves the damaged hive `from` to `to`: Taken when `to` is there already and not `replace`
// (both then untouched), Failed when it cannot be moved (`from` then untouched).
HiveMove MoveHiveFile(const std::string& from, const std::string& to, bool replace);

// Removes the temporary files that saves of earlier runs left beside `file` (and beside the
// file it names, when it is a link) when they were cut off before their rename: only names of
// the registry's own pattern (file + ".tmp-" and six letters or digits), only regular files
// (never a link or a folder) owned by this user and last changed before this call.
void RemoveStaleTemporaries(const std::string& file);

// Replaces the file at `location` with `text`: a temporary file in the same folder is written,
// flushed and renamed over the old one, and the folder is flushed. Creates the folder (mode
// 0700) when missing; the file gets mode 0600. When the file is a symbolic link (a hive kept
// in a synced folder), the file it names is replaced the same way in its own folder and the
// link stays. (Windows: ReplaceFileW, or MoveFileExW with write-through; the folders' own
// permissions hold.) On failure the old file is untouched and the error comes back; a `text`
// larger than kMaxHiveBytes is refused with ERROR_OUTOFMEMORY.
LONG CommitHive(const HiveLocation& location, std::string_view text);

}  // namespace platform::registry
