// LoadLibraryW and FreeLibrary: the device's built-in libraries, of which there is one.
#include <atomic>
#include <string_view>

#include "platform/core/utf.h"
#include "platform/process.h"

namespace {

// The card library exports nothing the game calls; it only has to be there.
struct BuiltInLibrary {
  std::u16string_view name;
};
const BuiltInLibrary kCardLibrary{u"windows\\pegcards.dll"};

// A test can take the card library off the device, to see how the game copes without it.
std::atomic<bool> cardLibraryPresent{true};

HMODULE Handle(const BuiltInLibrary& library) {
  return reinterpret_cast<HMODULE>(const_cast<BuiltInLibrary*>(&library));
}

// "\Windows/PEGCARDS.DLL" and "windows\pegcards.dll" name the same file.
bool NamesCardLibrary(std::u16string_view name) {
  if (!name.empty() && (name.front() == u'\\' || name.front() == u'/')) name.remove_prefix(1);
  if (name.size() != kCardLibrary.name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    if (c == u'/') c = u'\\';
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c != kCardLibrary.name[i]) return false;
  }
  return true;
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR fileName) {
  if (fileName == nullptr || !NamesCardLibrary(platform::DeviceString(fileName))) return nullptr;
  if (!cardLibraryPresent.load()) return nullptr;
  return Handle(kCardLibrary);
}

BOOL FreeLibrary(HMODULE module) { return module != nullptr && module == Handle(kCardLibrary); }

namespace platform {
void SetCardLibraryPresent(bool present) { cardLibraryPresent.store(present); }
}  // namespace platform
