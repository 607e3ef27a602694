// The player's languages on Windows: the user's preferred UI languages.
#include "platform/host/language.h"
#include "platform/win32/system.h"

namespace platform {

std::vector<std::string> HostLanguages() { return win32::PreferredUILanguages(); }

}  // namespace platform
