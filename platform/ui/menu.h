// The command bar's menu: pop-ups and items as the bar keeps them, the pop-up window, the menu
// loop.
#pragma once

#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/types.h"

namespace platform::ui {

// A text with its `&` marks taken out: `mnemonic` is the index of the underlined character
// in `shown` (-1: none) and `key` that character in upper case (0: none). "&&" is a plain "&".
struct MnemonicText {
  std::u16string shown;
  int mnemonic = -1;
  char16_t key = 0;
};
MnemonicText ParseMnemonic(const char16_t* text);

struct MenuItem {
  UINT id = 0;
  MnemonicText text;  // up to the first tab or \a of the template's text
  // What follows that tab (a column of its own beside the texts, as a shortcut is shown) or
  // that \a (flush right in the pop-up); `&` marks taken out, no mnemonic of its own.
  std::u16string shortcut;
  bool shortcutFlushRight = false;
  UINT flags = 0;          // MF_GRAYED, MF_CHECKED
  bool separator = false;  // id 0 and no text
};

// Splits an item's template text at its first tab or \a (BEL, 7): the text before it into
// `item.text`, the rest into `item.shortcut`, `shortcutFlushRight` set for \a.
void ParseItemText(const char16_t* text, MenuItem& item);

struct MenuPopup {
  MnemonicText title;
  int titleWidth = 0;  // pixels in the bar's font, measured when the menu is inserted
  std::vector<MenuItem> items;
};

// True when a tap or Enter may choose the item.
inline bool IsChoosable(const MenuItem& item) {
  return !item.separator && (item.flags & MF_GRAYED) == 0;
}

// The index of the first choosable item at or after `start` going by `step` (+1 or -1),
// wrapping around; -1 when there is none.
int NextChoosable(const MenuPopup& popup, int start, int step);

// The item of `popup` whose mnemonic is `key` (upper case), or -1.
int ItemByMnemonic(const MenuPopup& popup, char16_t key);

// The upper-case form of a mnemonic character (ASCII and Latin-1 letters; others as they are).
char16_t MnemonicKey(char16_t ch);

// An open pop-up window: what it shows and where its items are (client = window pixels).
struct PopupView {
  const MenuPopup* popup = nullptr;
  HFONT font = nullptr;
  int hot = -1;  // highlighted item, -1 for none
  std::vector<RECT> itemRects;
  int shortcutColumn = 0;  // where a tab's text starts, in window pixels
};

// Creates the pop-up window for `view` (its items laid out) with its top left corner at
// `anchor` on the screen, moved left to stay on the screen; shown above every window.
HWND CreatePopupWindow(HWND owner, PopupView* view, POINT anchor);
// Whether the screen point lies on the pop-up window.
bool PopupContains(HWND popup, POINT screenPoint);
// The item of the pop-up under the screen point, -1 for none (a separator counts as an item).
int PopupItemAt(HWND popup, const PopupView& view, POINT screenPoint);

// How a menu loop starts.
enum class MenuStart {
  Pen,       // the pen went down on a title: that pop-up opens, nothing highlighted
  KeyPopup,  // Alt and a mnemonic: that pop-up opens with its first item highlighted
  KeyBar,    // Alt alone or F10: the title is highlighted, no pop-up yet
};

// Runs the menu of `bar` until it closes: its own message loop takes every pen and key
// message, passes the rest (paints, timers, posted messages) on. A chosen item is posted to
// the bar's parent as WM_COMMAND when the loop has ended.
void RunMenuLoop(HWND bar, int popup, MenuStart start);

}  // namespace platform::ui
