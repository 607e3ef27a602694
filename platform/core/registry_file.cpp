// What every host's hive file shares: its name in the game's folder, and the size it may have.
#include "platform/core/registry_file.h"

#include <utility>

#include "platform/registry.h"

namespace platform::registry {

HiveLocation HiveInFolder(std::string folder, char separator) {
  HiveLocation location;
  location.folder = std::move(folder);
  location.file = location.folder + separator + "registry.reg";
  return location;
}

LONG AcceptHiveText(std::string content, std::optional<std::string>& text, bool& tooLarge) {
  tooLarge = content.size() > kMaxHiveBytes;
  if (tooLarge) {
    text.reset();
  } else {
    text = std::move(content);
  }
  return ERROR_SUCCESS;
}

}  // namespace platform::registry
