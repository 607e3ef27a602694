// CreateProcessW: the device's one program, its help viewer.
#include <string_view>

#include "platform/core/utf.h"
#include "platform/help/help_viewer.h"
#include "platform/process.h"

namespace {

// Folds only ASCII A to Z, on both sides, so 'P' (0x50) matches 'p' (0x70) while accented letters
// must be identical.
bool SameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = (a[i] >= u'A' && a[i] <= u'Z') ? static_cast<char16_t>(a[i] + 32) : a[i];
    char16_t y = (b[i] >= u'A' && b[i] <= u'Z') ? static_cast<char16_t>(b[i] + 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES,
                    LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID, LPCWSTR, LPSTARTUPINFOW,
                    LPPROCESS_INFORMATION processInformation) {
  std::u16string_view program = platform::DeviceString(applicationName);
  // The whole name must match: "PEGHELP.EXE" passes, but a name with a folder in front fails on
  // its length.
  if (!SameNameIgnoringCase(program, u"PegHelp.exe")) return FALSE;
  if (!platform::ShowHelpFile(platform::DeviceString(commandLine))) return FALSE;
  // No process exists to describe, so the caller gets null handles and zero ids; on the FALSE
  // returns the structure is left untouched.
  if (processInformation != nullptr) *processInformation = PROCESS_INFORMATION{};
  return TRUE;
}
