// The player's languages on Linux: gettext's order over the environment.
#include <cstdlib>

#include "platform/host/language.h"

namespace platform {

std::vector<std::string> HostLanguages() {
  return GettextLanguages(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                          std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace platform
