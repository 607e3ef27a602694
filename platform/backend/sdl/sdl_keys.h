// SDL's keys and typed text in the device's terms: virtual-key codes, modifiers, UTF-16 units.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The VK_* code of an SDL key code, from the device's key table (device_keys.inc: letters
// 'A'..'Z', digits, Enter, Escape, Tab, Backspace, Delete, arrows, Home, End, Page Up/Down,
// Space, Shift, Ctrl, Alt, F1 to F12 but F11); 0 for other keys. The keypad's 1 to 9 and point
// are the arrows, Home, End, the pages and Delete while SDL's modifier state `sdlModifiers` has
// Num Lock off, and no key while it is on (the digit then comes as typed text).
uint32_t VirtualKeyFromSdl(int32_t sdlKey, uint32_t sdlModifiers = 0);

// True for the desktop window's own key of the table, F11 (full screen on and off), which is
// never the game's.
bool IsFullScreenKey(int32_t sdlKey);

// MOD_SHIFT_KEY, MOD_CONTROL_KEY and MOD_ALT_KEY bits of SDL's modifier state.
uint32_t ModifiersFromSdl(uint32_t sdlModifiers);

// The UTF-16 units of one piece of SDL's typed text (UTF-8); a character beyond U+FFFF gives
// its two surrogates. Empty when the text is not well-formed.
std::u16string CharsFromTypedText(const char* utf8);

}  // namespace platform
