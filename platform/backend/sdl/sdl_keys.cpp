// Translation of SDL key codes, modifier state and text input into the device's input.
#include "platform/backend/sdl/sdl_keys.h"

#include <SDL.h>

#include "platform/core/utf.h"
#include "platform/internal/backend.h"
#include "platform/internal/device_keys.h"
#include "platform/window.h"

namespace platform {

namespace {

// The device's key table with SDL's column: SDL's code, the virtual-key code, the kind.
struct SdlKey {
  int32_t sdl;
  uint32_t vk;
  KeyKind kind;
};
constexpr SdlKey kSdlKeys[] = {
#define DRAVIK_KEY(name, vk, sdl, code, kind) {sdl, vk, KeyKind::kind},
#include "platform/internal/device_keys.inc"
#undef DRAVIK_KEY
};

const SdlKey* Find(int32_t sdlKey) {
  // SDLK_UNKNOWN is 0, so without this check a row whose SDL code is 0 would match every key SDL
  // has no name for.
  if (sdlKey == SDLK_UNKNOWN) return nullptr;
  for (const SdlKey& key : kSdlKeys) {
    if (key.sdl == sdlKey) return &key;
  }
  return nullptr;
}

}  // namespace

uint32_t VirtualKeyFromSdl(int32_t sdlKey, uint32_t sdlModifiers) {
  const SdlKey* key = Find(sdlKey);
  if (key == nullptr) return 0;
  switch (key->kind) {
    case KeyKind::Keypad:
      // With Num Lock on, 0 makes Handle drop the key event; the digit typed comes separately, as
      // SDL_TEXTINPUT.
      return (sdlModifiers & KMOD_NUM) != 0 ? 0 : key->vk;
    case KeyKind::HostOwn:
      return 0;
    default:
      return key->vk;
  }
}

bool IsFullScreenKey(int32_t sdlKey) {
  const SdlKey* key = Find(sdlKey);
  return key != nullptr && key->kind == KeyKind::HostOwn;
}

uint32_t ModifiersFromSdl(uint32_t sdlModifiers) {
  uint32_t modifiers = 0;
  // Each of these masks covers the left and the right key: 0x0081 (left Shift, right Ctrl) gives
  // MOD_SHIFT_KEY | MOD_CONTROL_KEY.
  if ((sdlModifiers & KMOD_SHIFT) != 0) modifiers |= MOD_SHIFT_KEY;
  if ((sdlModifiers & KMOD_CTRL) != 0) modifiers |= MOD_CONTROL_KEY;
  if ((sdlModifiers & KMOD_ALT) != 0) modifiers |= MOD_ALT_KEY;
  return modifiers;
}

std::u16string CharsFromTypedText(const char* utf8) {
  if (utf8 == nullptr) return {};
  // Text that fails to convert becomes an empty string, so Handle delivers no Char; a character
  // above U+FFFF becomes two units, hence two Char events.
  return Utf8ToUtf16(utf8).value_or(std::u16string());
}

}  // namespace platform
