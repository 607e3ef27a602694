// Translation of SDL key codes, modifier state and text input into the device's input.
#include "platform/backend/sdl/sdl_keys.h"

#include <SDL.h>

#include "platform/core/utf.h"
#include "platform/internal/backend.h"
#include "platform/window.h"

namespace platform {

namespace {

// The keypad's keys with Num Lock off, as a keyboard's own navigation keys.
uint32_t KeypadKey(int32_t sdlKey) {
  switch (sdlKey) {
    case SDLK_KP_4: return VK_LEFT;
    case SDLK_KP_6: return VK_RIGHT;
    case SDLK_KP_8: return VK_UP;
    case SDLK_KP_2: return VK_DOWN;
    case SDLK_KP_7: return VK_HOME;
    case SDLK_KP_1: return VK_END;
    case SDLK_KP_9: return VK_PRIOR;
    case SDLK_KP_3: return VK_NEXT;
    case SDLK_KP_PERIOD: return VK_DELETE;
    default: return 0;
  }
}

}  // namespace

uint32_t VirtualKeyFromSdl(int32_t sdlKey, uint32_t sdlModifiers) {
  if (const uint32_t keypad = KeypadKey(sdlKey); keypad != 0) {
    return (sdlModifiers & KMOD_NUM) != 0 ? 0 : keypad;
  }
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return static_cast<uint32_t>('A' + (sdlKey - SDLK_a));
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return static_cast<uint32_t>('0' + (sdlKey - SDLK_0));
  // F1 to F12 follow each other in both codes; F11 is the desktop window's own (full screen).
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12 && sdlKey != SDLK_F11) {
    return static_cast<uint32_t>(VK_F1 + (sdlKey - SDLK_F1));
  }
  switch (sdlKey) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    default: return 0;
  }
}

bool IsFullScreenKey(int32_t sdlKey) { return sdlKey == SDLK_F11; }

uint32_t ModifiersFromSdl(uint32_t sdlModifiers) {
  uint32_t modifiers = 0;
  if ((sdlModifiers & KMOD_SHIFT) != 0) modifiers |= MOD_SHIFT_KEY;
  if ((sdlModifiers & KMOD_CTRL) != 0) modifiers |= MOD_CONTROL_KEY;
  if ((sdlModifiers & KMOD_ALT) != 0) modifiers |= MOD_ALT_KEY;
  return modifiers;
}

std::u16string CharsFromTypedText(const char* utf8) {
  if (utf8 == nullptr) return {};
  return Utf8ToUtf16(utf8).value_or(std::u16string());
}

}  // namespace platform
