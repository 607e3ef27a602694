// The device's \Windows\ folder on the desktop, and the mapping of device paths into it.
#include "platform/host/data_folder.h"

#include <cstdlib>
#include <string_view>

#include "platform/core/utf.h"

namespace platform {
namespace {

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Strips "\Windows\" (any case, either slash) from the front of `path`; false when absent.
bool StripWindowsFolder(std::u16string_view& path) {
  constexpr std::u16string_view folder = u"windows";
  if (path.size() < folder.size() + 2 || !IsSeparator(path[0])) return false;
  for (size_t i = 0; i < folder.size(); ++i) {
    if (Lower(path[i + 1]) != folder[i]) return false;
  }
  if (!IsSeparator(path[folder.size() + 1])) return false;
  path.remove_prefix(folder.size() + 2);
  return true;
}

// A name that stays inside the folder: no separators, no "..", nothing unprintable.
bool IsPlainName(std::u16string_view name) {
  if (name.empty() || name.find(u"..") != std::u16string_view::npos) return false;
  for (char16_t c : name) {
    if (IsSeparator(c) || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

std::string DataFolder() {
  const char* configured = std::getenv("DRAVIK_DATA_DIR");
  if (configured != nullptr && configured[0] != '\0') return configured;
  std::string program = ProgramFolder();
  if (program.empty()) return {};
  for (const std::string& candidate : DataFolderPlaces()) {
    std::string path = program + candidate;
    if (IsFolder(path)) return path;
  }
  return {};
}

std::string HostPath(const std::u16string& devicePath) {
  std::u16string_view rest = devicePath;
  if (!StripWindowsFolder(rest) || !IsPlainName(rest)) return {};
  std::optional<std::string> name = Utf16ToUtf8(rest);
  if (!name) return {};
  std::string folder = DataFolder();
  if (folder.empty()) return {};
  return folder + "/" + *name;
}

}  // namespace platform
