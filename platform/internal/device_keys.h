// The device's keys (device_keys.inc) as the back ends and the replay scripts read them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// What a key of the table is.
enum class KeyKind : uint8_t {
  Plain,    // a key with its own script name
  Alias,    // another script name of the key above it; no key of its own on a keyboard
  Second,   // another key giving the same code (the right Shift, the keypad's Enter)
  Keypad,   // a key of the keypad, the device's key only while Num Lock is off
  HostOwn,  // the desktop window's and the page's own (F11, full screen), never the game's
};

// One row of the table: its script name ("" for none), virtual-key code, the browser's
// KeyboardEvent.code ("" for none) and kind. SDL's code is read by the SDL back end alone.
struct DeviceKey {
  std::string_view name;
  uint32_t vk;
  std::string_view code;
  KeyKind kind;
};

// Every row of the table, in its order.
std::span<const DeviceKey> DeviceKeys();

// The virtual-key code of a script name of the table, in any case ("F10", "esc"); 0 for a name
// that is none.
uint32_t DeviceKeyByName(std::string_view name);

// The script name of a virtual-key code: the name of its first row that has one; "" when no
// row has one.
std::string_view DeviceKeyName(uint32_t vk);

}  // namespace platform
