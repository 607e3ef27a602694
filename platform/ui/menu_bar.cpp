// The menu bar of the command bar: inserting it from a menu template, and the keys that open it.
#include "platform/commctrl.h"
#include "platform/resources.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_draw.h"

namespace platform::ui {
namespace {

constexpr UINT kVkF10 = 0x79;

std::vector<MenuPopup> CopyMenu(const MenuTemplate& menu, HWND bar, HFONT font) {
  std::vector<MenuPopup> popups;
  HDC dc = GetDC(bar);
  HGDIOBJ old = (dc != nullptr && font != nullptr) ? SelectObject(dc, font) : nullptr;
  for (size_t p = 0; p < menu.popupCount && menu.popups != nullptr; ++p) {
    const MenuPopupTemplate& source = menu.popups[p];
    MenuPopup popup;
    popup.title = ParseMnemonic(source.title);
    popup.titleWidth = dc != nullptr ? TextWidth(dc, popup.title.shown) : 0;
    for (size_t i = 0; i < source.itemCount && source.items != nullptr; ++i) {
      const MenuItemTemplate& from = source.items[i];
      MenuItem item;
      item.id = from.id;
      item.flags = from.flags;
      item.separator = (from.flags & MF_SEPARATOR) != 0 || (from.id == 0 && from.text == nullptr);
      if (!item.separator) ParseItemText(from.text, item);
      popup.items.push_back(item);
    }
    popups.push_back(std::move(popup));
  }
  if (old != nullptr) SelectObject(dc, old);
  if (dc != nullptr) ReleaseDC(bar, dc);
  return popups;
}

int TitleByMnemonic(const CommandBarState& state, char16_t key) {
  for (size_t i = 0; i < state.menu.size(); ++i) {
    if (key != 0 && state.menu[i].title.key == key) return static_cast<int>(i);
  }
  return -1;
}

bool IsLetterOrDigitKey(WPARAM key) {
  return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

bool IsRepeat(LPARAM lParam) { return ((static_cast<uintptr_t>(lParam) >> 30) & 1) != 0; }

}  // namespace

LRESULT CommandBarDefaultKey(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = false;
  if (message < WM_KEYDOWN || message > WM_SYSCHAR) return 0;
  HWND bar = FindCommandBar(hwnd);
  CommandBarState* state = BarState(bar);
  if (state == nullptr || state->menu.empty() || !IsWindowVisible(bar)) return 0;
  const bool altHeld = message == WM_SYSKEYDOWN || message == WM_SYSCHAR ||
                       (GetKeyState(static_cast<int>(VK_MENU)) & 0x8000) != 0;
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      if (wParam == VK_MENU) {
        if (!IsRepeat(lParam)) state->altAlone = true;
        *handled = true;
        return 0;
      }
      state->altAlone = false;
      if (wParam == kVkF10 && !altHeld) {
        *handled = true;
        RunMenuLoop(bar, 0, MenuStart::KeyBar);
        return 0;
      }
      if (altHeld && IsLetterOrDigitKey(wParam)) {
        const int title = TitleByMnemonic(*state, static_cast<char16_t>(wParam));
        if (title < 0) return 0;
        *handled = true;
        RunMenuLoop(bar, title, MenuStart::KeyPopup);
      }
      return 0;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // Alt pressed and let go with nothing between puts the keyboard on the menu bar.
      if (wParam == VK_MENU && state->altAlone) {
        state->altAlone = false;
        *handled = true;
        RunMenuLoop(bar, 0, MenuStart::KeyBar);
      }
      return 0;
    case WM_SYSCHAR: {
      // Letters and digits opened their pop-up from the key itself; other mnemonics (not on a
      // key of their own) arrive only as characters.
      if (wParam < 0x80) return 0;
      const int title = TitleByMnemonic(*state, MnemonicKey(static_cast<char16_t>(wParam)));
      if (title < 0) return 0;
      *handled = true;
      RunMenuLoop(bar, title, MenuStart::KeyPopup);
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace platform::ui

BOOL CommandBar_InsertMenubar(HWND bar, HINSTANCE instance, WORD menuId, WORD buttonPosition) {
  using namespace platform::ui;
  CommandBarState* state = BarState(bar);
  if (state == nullptr) return FALSE;
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(menuId), RT_MENU);
  if (found == nullptr) return FALSE;
  const auto* menu = static_cast<const MenuTemplate*>(LockResource(LoadResource(instance, found)));
  if (menu == nullptr) return FALSE;
  state->menu = CopyMenu(*menu, bar, state->font);
  std::erase_if(state->items,
                [](const BarItem& item) { return item.kind == BarItemKind::MenuBar; });
  BarItem entry;
  entry.kind = BarItemKind::MenuBar;
  const size_t at = buttonPosition < state->items.size() ? buttonPosition : state->items.size();
  state->items.insert(state->items.begin() + static_cast<std::ptrdiff_t>(at), entry);
  InvalidateRect(bar, nullptr, FALSE);
  return TRUE;
}
