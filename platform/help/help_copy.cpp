// Copying a help file or folder into the help cache: the walk, its depth and its file count.
#include "platform/help/help_files.h"

namespace platform {
namespace {

// How deep and how many files a copied folder may hold: a folder of pictures, not a tree.
constexpr int kDeepestFolder = 4;
constexpr int kMostFiles = 1000;

bool CopyFolder(const std::string& source, const std::string& target, int depth, int& files);

bool CopyEntry(const std::string& source, const std::string& target, int depth, int& files) {
  HelpEntryKind kind{};
  if (!HelpEntryKindOf(source, kind)) return false;
  if (kind == HelpEntryKind::Folder) return CopyFolder(source, target, depth, files);
  if (kind != HelpEntryKind::File) return true;  // a link or a device: not part of the help
  if (++files > kMostFiles) return false;
  std::vector<char> data;
  return ReadHelpFile(source, data) && WriteHelpFile(target, data);
}

bool CopyFolder(const std::string& source, const std::string& target, int depth, int& files) {
  if (depth > kDeepestFolder || !MakeHelpFolder(target)) return false;
  std::vector<std::string> names;
  if (!ListHelpFolder(source, names)) return false;
  bool ok = true;
  for (const std::string& name : names) {
    if (name == "." || name == ".." || !IsPlainHelpName(name)) continue;
    if (!CopyEntry(HelpPathIn(source, name), HelpPathIn(target, name), depth + 1, files)) {
      ok = false;
    }
  }
  return ok;
}

}  // namespace

bool CopyHelpEntry(const std::string& source, const std::string& target) {
  int files = 0;
  return CopyEntry(source, target, 0, files);
}

}  // namespace platform
