// The device's keys: the table of device_keys.inc without its SDL column, and its names.
#include "platform/internal/device_keys.h"

#include "platform/window.h"

namespace platform {
namespace {

constexpr DeviceKey kKeys[] = {
#define DRAVIK_KEY(name, vk, sdl, code, kind) {name, vk, code, KeyKind::kind},
#include "platform/internal/device_keys.inc"
#undef DRAVIK_KEY
};

// Only `a` is folded, and only A to Z, so `b` must already be in lower case: "Ab" matches "ab",
// but "ab" does not match "Ab".
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

std::span<const DeviceKey> DeviceKeys() { return kKeys; }

// Returns 0 when nothing matches; an empty name is turned away first, since a table entry may
// itself have none.
uint32_t DeviceKeyByName(std::string_view name) {
  if (name.empty()) return 0;
  for (const DeviceKey& key : kKeys) {
    if (SameIgnoringCase(name, key.name)) return key.vk;
  }
  return 0;
}

// Nameless entries are passed over, so a later one with the same code can still answer.
std::string_view DeviceKeyName(uint32_t vk) {
  for (const DeviceKey& key : kKeys) {
    if (key.vk == vk && !key.name.empty()) return key.name;
  }
  return {};
}

}  // namespace platform
