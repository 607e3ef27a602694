// The shortcuts the menus name after their items' tab, as the desktop and the page show them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/resources.h"

namespace platform {

// Whose keys the menus name: the desktop's (the menus as the program wrote them) or the
// browser's, where a page does not get every key.
enum class ShortcutHost : uint8_t { Desktop, Browser };

// Makes the menus that are loaded from now on name `host`'s keys (the page sets Browser as it
// starts; the desktop's program leaves Desktop, or sets Browser for DRAVIK_SHORTCUTS=browser).
void SetShortcutHost(ShortcutHost host);
// The host set last; Desktop before any call.
ShortcutHost CurrentShortcutHost();

// A shortcut with Ctrl the browser has its own use for: the letter's virtual-key code, the
// label the menus give it on the desktop, the one the page gives it ("" for none), and whether
// the page hands Ctrl with the letter to the game (else the browser keeps it).
struct BrowserShortcut {
  uint32_t letter;
  std::u16string_view desktop;
  std::u16string_view shown;
  bool toGame;
};

// The browser's shortcuts with Ctrl, every one the menus may name.
std::span<const BrowserShortcut> BrowserShortcuts();

// The text of a menu item as `host` shows it: on the desktop `text` itself; in the browser a
// shortcut of BrowserShortcuts() after the tab, found by its letter whatever the language calls
// Ctrl ("Ctrl+N", "Strg+N"), is replaced by its shown label, and the tab goes with it when that
// is "".
std::u16string ItemTextForHost(std::u16string_view text, ShortcutHost host);

// The menu `menu` as the current host shows it: `menu` itself on the desktop; in the browser a
// copy with ItemTextForHost's texts, made once and kept for the rest of the run.
const MenuTemplate* MenuForHost(const MenuTemplate* menu);

}  // namespace platform
