// The help page's files: what a page refers to, the user's cache folder for help, and copying.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whether `name` is one plain part of a path: letters, digits, '.', '_' and '-', not "..".
bool IsPlainHelpName(std::string_view name);

// The first part of every relative link of the HTML `page` (src= and href=, without any
// "#..." or "?..."): "help" for "help/board.bmp", "logo.bmp" for "logo.bmp". Links with a
// scheme, an absolute path, ".." or any part that is not plain are left out; each part once,
// and no more than the first 1,000 parts (as many as a copied folder may hold files).
std::vector<std::string> ReferencedNames(std::string_view page);

// Each host has its own of the functions below but IsPlainHelpName and ReferencedNames
// (help_links.cpp) and CopyHelpEntry (help_copy.cpp).
// $XDG_CACHE_HOME/dravik/help (an absolute XDG_CACHE_HOME), else $HOME/.cache/dravik/help.
// The cache folder itself may be a link; dravik/ and dravik/help are made with mode 0700 when
// missing and each accepted only when it is a real folder (not a link) of this user that
// nobody else may write to. Windows: %LOCALAPPDATA%\Dravik\help. "" when it cannot be had,
// with what stands in the way, in the player's words, in `problem`.
std::string HelpCacheFolder(std::string& problem);

// Whether `folder` lies in the user's home and in no hidden folder of it: a browser confined
// to the user's own folders can read it there. Always false on Windows: the page is the copy.
bool IsInUsersOwnFolders(const std::string& folder);

// Reads the regular file `path` (at most 16 MiB, links not followed); false otherwise.
bool ReadHelpFile(const std::string& path, std::vector<char>& data);
// Writes `data` to `path` through a temporary file and a rename; false on failure.
bool WriteHelpFile(const std::string& path, const std::vector<char>& data);
// Copies the regular file or the folder (its plain-named files and folders, a few levels
// deep, links never followed) `source` to `target`. False when anything could not be copied.
// The walk is the same on every host (help_copy.cpp); each host gives the four below.
bool CopyHelpEntry(const std::string& source, const std::string& target);

enum class HelpEntryKind { File, Folder, Other };  // Other: a link, a device, a pipe ...
// The kind of `path` itself, a link not followed; false when nothing can be seen there.
bool HelpEntryKindOf(const std::string& path, HelpEntryKind& kind);
// Makes the folder `path` for this user when missing; true when it is then a folder.
bool MakeHelpFolder(const std::string& path);
// The names in the folder `path` (without "." and ".."; Windows leaves out its links and
// junctions); false when it cannot be listed.
bool ListHelpFolder(const std::string& path, std::vector<std::string>& names);
// `name` in the folder `folder`, with the host's separator.
std::string HelpPathIn(const std::string& folder, const std::string& name);

}  // namespace platform
