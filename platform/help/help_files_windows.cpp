// The help page's files on Windows: the user's help cache under %LOCALAPPDATA%, and its files
// and folders, links never followed (the copy's walk: help_copy.cpp).
#include <string>
#include <vector>

#include "platform/help/help_files.h"
#include "platform/win32/files.h"

namespace platform {
namespace {

// A help file is a page of text and pictures; anything far larger is not one.
constexpr size_t kLargestHelpFile = 16 * 1024 * 1024;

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

bool HelpEntryKindOf(const std::string& path, HelpEntryKind& kind) {
  win32::EntryKind found{};
  if (!win32::EntryKindOf(path, found)) return false;
  kind = found == win32::EntryKind::Folder ? HelpEntryKind::Folder
         : found == win32::EntryKind::File ? HelpEntryKind::File
                                           : HelpEntryKind::Other;
  return true;
}

// The user's local application data is closed to other users already.
bool MakeHelpFolder(const std::string& path) {
  return win32::MakeFolders(path) == win32::FileError::None;
}

// A link or a junction in a folder is not part of the help: left out as it is listed.
bool ListHelpFolder(const std::string& path, std::vector<std::string>& names) {
  std::vector<win32::FolderEntry> entries;
  if (!win32::ListFolder(path, entries)) return false;
  names.clear();
  for (const win32::FolderEntry& entry : entries) {
    if (entry.kind != win32::EntryKind::Other) names.push_back(entry.name);
  }
  return true;
}

std::string HelpPathIn(const std::string& folder, const std::string& name) {
  return folder + "\\" + name;
}

}  // namespace platform
