// The help viewer: a checked help-file name, its copy as HTML, and the desktop's viewer.
#include "platform/device/help_viewer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/device/runtime_folder.h"
#include "platform/device_control.h"
#include "platform/internal/data_folder.h"

namespace platform {
namespace {

// A help file is a page of text and pictures; anything far larger is not one.
constexpr off_t kLargestHelpFile = 16 * 1024 * 1024;

bool ReadWhole(const std::string& path, std::vector<char>& data) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kLargestHelpFile;
  if (ok) {
    data.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < data.size()) {
      ssize_t got = read(fd, data.data() + done, data.size() - done);
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    data.resize(done);
  }
  close(fd);
  return ok;
}

// Writes through a temporary file and a rename, so a viewer still reading an earlier copy
// never sees half a file.
bool WriteWhole(const std::string& path, const std::vector<char>& data) {
  std::string temporary = path + ".new";
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < data.size()) {
    ssize_t put = write(fd, data.data() + done, data.size() - done);
    if (put <= 0) break;
    done += static_cast<size_t>(put);
  }
  bool ok = close(fd) == 0 && done == data.size();
  if (ok) ok = rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

}  // namespace

bool IsHelpFileName(std::u16string_view name) {
  if (name.empty() || name.find(u"..") != std::u16string_view::npos) return false;
  for (char16_t c : name) {
    bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                 c == u'.' || c == u'_' || c == u'-';
    if (!plain) return false;
  }
  return true;
}

std::string PrepareHelpFile(std::u16string_view name) {
  if (!IsHelpFileName(name)) return {};
  std::string plain(name.begin(), name.end());  // ASCII only, checked above
  std::string folder = DataFolder();
  if (folder.empty()) return {};
  std::vector<char> data;
  if (!ReadWhole(folder + "/" + plain, data)) return {};

  std::string target = PrivateRuntimeFolder("dravik-help");
  if (target.empty()) return {};
  size_t dot = plain.rfind('.');
  std::string stem = (dot == std::string::npos || dot == 0) ? plain : plain.substr(0, dot);
  std::string copy = target + "/" + stem + ".html";
  return WriteWhole(copy, data) ? copy : std::string();
}

bool ShowHelpFile(std::u16string_view name) {
  Backend* backend = CurrentBackend();
  if (backend == nullptr) return false;
  std::string copy = PrepareHelpFile(name);
  if (copy.empty()) return false;
  return backend->Spawn({"xdg-open", copy});
}

}  // namespace platform
