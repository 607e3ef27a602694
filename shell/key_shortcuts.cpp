// The desktop shortcuts: keys that send the same commands as their menu items.
#include <cstdint>

#include "resources/resource_ids.h"
#include "shell/board_keys.h"

namespace {

// A shortcut: the key, whether Ctrl is held with it, and the menu command it stands for.
// Shift and Alt are never part of one (Alt and a letter is the menu's own).
struct Shortcut {
  UINT key;
  bool control;
  unsigned command;
};
constexpr Shortcut kShortcuts[] = {
    {'N', true, IDM_NEW},
    {VK_F1 + 1, false, IDM_NEW},  // F2
    {VK_F1, false, IDM_HOW_TO_PLAY},
    {'Q', true, IDM_EXIT},
};

bool Held(UINT key) { return (GetKeyState(static_cast<int>(key)) & 0x8000) != 0; }

// Bit 30 of a key message: the key was down before, so this is the keyboard's auto-repeat.
bool Repeated(LPARAM lParam) { return ((static_cast<uintptr_t>(lParam) >> 30) & 1) != 0; }

}  // namespace

bool RunShortcut(HWND hwnd, WPARAM key, LPARAM lParam) {
  if (Held(VK_SHIFT) || Held(VK_MENU)) return false;
  const bool control = Held(VK_CONTROL);
  for (const Shortcut& row : kShortcuts) {
    if (row.key != key || row.control != control) continue;
    // Once a press: a held key's repeats are taken and do nothing, as the menu bar's are.
    if (Repeated(lParam)) return true;
    // Posted with the menu's own words, so the command runs from the loop, as a chosen item's.
    PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(row.command), 0), 0);
    return true;
  }
  return false;
}
