// The key and modifier names a replay script may press: the names of the device's key table.
#include "platform/internal/backend.h"
#include "platform/internal/device_keys.h"
#include "platform/replay/script.h"
#include "platform/window.h"

namespace platform {

uint32_t ScriptKeyByName(std::string_view name) { return DeviceKeyByName(name); }

uint32_t ScriptModifierByName(std::string_view name) {
  switch (DeviceKeyByName(name)) {
    case VK_SHIFT:
      return MOD_SHIFT_KEY;
    case VK_CONTROL:
      return MOD_CONTROL_KEY;
    case VK_MENU:
      return MOD_ALT_KEY;
    default:
      return 0;
  }
}

}  // namespace platform
