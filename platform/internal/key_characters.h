// What the device's own menus ask of the keyboard: the characters of a key they have taken.
#pragma once

namespace platform {

// Drops the characters that the key press just taken types, until the next key event (a press
// or a release of any key): a menu that closed on that key has consumed it, character and all,
// as a desktop's menu does with the WM_CHAR of its mnemonic. Nothing is dropped without a device.
void DropCharactersOfLastKey();

}  // namespace platform
