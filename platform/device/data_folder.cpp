// The device's \Windows\ folder on the desktop, and the mapping of device paths into it.
#include "platform/internal/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/core/utf.h"

namespace platform {
namespace {

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder holding the running program, from the kernel's own link to it.
std::string ProgramFolder() {
  char buffer[4096];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  std::string path(buffer, static_cast<size_t>(length));
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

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
  for (const char* candidate : {"/resources", "/../resources", "/../share/dravik"}) {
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
