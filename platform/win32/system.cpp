// The system's random source (BCryptGenRandom) and the user's preferred UI languages.
#include "platform/win32/system.h"

#include <windows.h>

// After <windows.h>, whose types they use.
#include <bcrypt.h>

namespace platform::win32 {

bool SystemRandom(void* data, size_t size) {
  return BCryptGenRandom(nullptr, static_cast<PUCHAR>(data), static_cast<ULONG>(size),
                         BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0;
}

std::vector<std::string> PreferredUILanguages() {
  ULONG count = 0;
  ULONG size = 0;
  std::vector<std::string> names;
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) {
    return names;
  }
  std::wstring list(size, L'\0');
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, list.data(), &size)) return names;
  // A list of names, each ended by a null, the list by one more.
  size_t start = 0;
  while (start < list.size() && list[start] != L'\0') {
    const size_t end = list.find(L'\0', start);
    std::string name;
    for (size_t i = start; i < end; ++i) {
      // Language names are ASCII letters, digits and hyphens.
      name.push_back(list[i] < 0x80 ? static_cast<char>(list[i]) : '?');
    }
    names.push_back(name);
    start = end + 1;
  }
  return names;
}

}  // namespace platform::win32
