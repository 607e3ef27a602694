// The help page's files on Windows: the user's help cache under %LOCALAPPDATA%, and copies of
// files and folders that never follow a link nor leave the folders they were asked for.
#include <string>
#include <vector>

#include "platform/device/help_files.h"
#include "platform/win32/files.h"

namespace platform {
namespace {

// A help file is a page of text and pictures; anything far larger is not one.
constexpr size_t kLargestHelpFile = 16 * 1024 * 1024;
// How deep and how many files a copied folder may hold: a folder of pictures, not a tree.
constexpr int kDeepestFolder = 4;
constexpr int kMostFiles = 1000;

bool CopyFolder(const std::string& source, const std::string& target, int depth, int& files);

bool CopyEntry(const std::string& source, const std::string& target, int depth, int& files) {
  win32::EntryKind kind{};
  if (!win32::EntryKindOf(source, kind)) return false;
  if (kind == win32::EntryKind::Folder) return CopyFolder(source, target, depth, files);
  if (kind != win32::EntryKind::File) return true;  // a link or a device: not part of the help
  if (++files > kMostFiles) return false;
  std::vector<char> data;
  return ReadHelpFile(source, data) && WriteHelpFile(target, data);
}

bool CopyFolder(const std::string& source, const std::string& target, int depth, int& files) {
  if (depth > kDeepestFolder || win32::MakeFolders(target) != win32::FileError::None) return false;
  std::vector<win32::FolderEntry> entries;
  if (!win32::ListFolder(source, entries)) return false;
  bool ok = true;
  for (const win32::FolderEntry& entry : entries) {
    if (!IsPlainHelpName(entry.name) || entry.kind == win32::EntryKind::Other) continue;
    if (!CopyEntry(source + "\\" + entry.name, target + "\\" + entry.name, depth + 1, files)) {
      ok = false;
    }
  }
  return ok;
}

}  // namespace

std::string HelpCacheFolder(std::string& problem) {
  std::string base = win32::EnvironmentFolder("LOCALAPPDATA");
  if (base.empty()) base = win32::KnownFolderPath(win32::KnownFolder::LocalAppData);
  if (base.empty()) {
    problem = "there is no local application data folder for its copy";
    return {};
  }
  // The user's local application data is closed to other users already.
  const std::string help = base + "\\Dravik\\help";
  if (win32::MakeFolders(help) == win32::FileError::None) return help;
  problem = "the folder " + help + " cannot be made";
  return {};
}

// No browser on Windows is confined to some of the user's folders, but the help file is not
// named as HTML: the page is always the copy in the help cache.
bool IsInUsersOwnFolders(const std::string&) { return false; }

bool ReadHelpFile(const std::string& path, std::vector<char>& data) {
  std::string content;
  bool missing = false;
  if (win32::ReadWholeFile(path, content, kLargestHelpFile, missing, false) !=
          win32::FileError::None ||
      missing || content.size() > kLargestHelpFile) {
    return false;
  }
  data.assign(content.begin(), content.end());
  return true;
}

// Through a temporary file and a replace, so a browser still reading an earlier copy never
// sees half a file.
bool WriteHelpFile(const std::string& path, const std::vector<char>& data) {
  return win32::ReplaceWholeFile(path, std::string_view(data.data(), data.size()), false) ==
         win32::FileError::None;
}

bool CopyHelpEntry(const std::string& source, const std::string& target) {
  int files = 0;
  return CopyEntry(source, target, 0, files);
}

}  // namespace platform
