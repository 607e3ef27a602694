// The device's LoadStringW and GetModuleHandleW entry points, which the rules may call: the
// module's string tables once the window system's resources are linked in, else no string.
#include <atomic>
#include <cstdint>

#include "platform/resources.h"

namespace platform {
namespace {

std::atomic<StringLoader> installedLoader{nullptr};

}  // namespace

void SetStringLoader(StringLoader loader) { installedLoader.store(loader); }

}  // namespace platform

HINSTANCE GetModuleHandleW(LPCWSTR moduleName) {
  return moduleName == nullptr ? platform::kOwnModule : nullptr;
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int count) {
  if (platform::StringLoader loader = platform::installedLoader.load()) {
    return loader(instance, id, buffer, count);
  }
  // No resources at all: no string, and a buffer that can take one is left empty.
  if (buffer != nullptr && count > 0) buffer[0] = 0;
  return 0;
}
