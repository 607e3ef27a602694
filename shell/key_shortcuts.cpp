// The desktop shortcuts: keys that send the same commands as their menu items.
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

}  // namespace

bool RunShortcut(HWND hwnd, WPARAM key) {
  if (Held(VK_SHIFT) || Held(VK_MENU)) return false;
  const bool control = Held(VK_CONTROL);
  for (const Shortcut& row : kShortcuts) {
    if (row.key != key || row.control != control) continue;
    // Posted with the menu's own words, so the command runs from the loop, as a chosen item's.
    PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(row.command), 0), 0);
    return true;
  }
  return false;
}
