// The read-aloud setting's own registry value beside the record.
#include "storage/read_aloud.h"

#include <cstdio>

#include "platform/registry.h"

namespace {

constexpr LPCWSTR kKeyPath = u"Software\\Ostrel\\Dravik";
constexpr LPCWSTR kSpeakName = u"Speak";

HKEY OpenGameKey(LONG* error) {
  HKEY key = nullptr;
  const LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS,
                                      nullptr, &key, nullptr);
  if (error != nullptr) *error = result;
  return result == ERROR_SUCCESS ? key : nullptr;
}

}  // namespace

int32_t LoadReadAloud() {
  HKEY key = OpenGameKey(nullptr);
  if (key == nullptr) return -1;
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof value;
  const LONG result =
      RegQueryValueExW(key, kSpeakName, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return -1;
  return value == 1 ? 1 : (value == 0 ? 0 : -1);
}

void SaveReadAloud(int32_t speak) {
  LONG error = ERROR_SUCCESS;
  HKEY key = OpenGameKey(&error);
  if (key == nullptr) {
    std::fprintf(stderr, "Dravik: the read-aloud setting was not saved (error %ld)\n",
                 static_cast<long>(error));
    return;
  }
  const DWORD value = speak != 0 ? 1 : 0;
  error = RegSetValueExW(key, kSpeakName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                         sizeof value);
  if (error != ERROR_SUCCESS) {
    std::fprintf(stderr, "Dravik: the read-aloud setting was not saved (error %ld)\n",
                 static_cast<long>(error));
  }
  RegCloseKey(key);
}
