// The menu loop: while a menu is open it takes the pen and the keys, and passes the rest on.
#include <algorithm>
#include <vector>

#include "platform/commctrl.h"
#include "platform/internal/key_characters.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/screen_reader.h"

namespace platform::ui {
namespace {

struct Tracker {
  HWND bar = nullptr;
  HWND previousFocus = nullptr;      // the focus before the menu took it
  CommandBarState* state = nullptr;  // valid while `barGone` is false
  bool barGone = false;
  int popup = -1;  // the open pop-up; -1 with the keyboard on the bar
  PopupView view;
  HWND popupWindow = nullptr;
  bool done = false;
  bool chose = false;
  UINT chosenId = 0;
  bool penDown = false;
  bool pressOpened = false;     // the press in progress opened the pop-up that is open
  bool pressOnTitle = false;    // the press in progress began on a title
  bool swallowUntilUp = false;  // closed by a tap elsewhere: the rest of that tap is eaten
};

// The menu loops running, the innermost last.
std::vector<Tracker*>& Running() {
  static std::vector<Tracker*> running;
  return running;
}

bool IsPenMessage(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK ||
         message == WM_MOUSEMOVE;
}

bool IsKeyMessage(UINT message) { return message >= WM_KEYDOWN && message <= 0x0108; }

void ShowTitle(Tracker& t, int title) {
  if (t.state->hotTitle == title) return;
  t.state->hotTitle = title;
  InvalidateRect(t.bar, nullptr, FALSE);
  if (title >= 0 && title < static_cast<int>(t.state->menu.size())) {
    TellMenuTitle(t.state->menu[static_cast<size_t>(title)]);
  }
}

// A screen reader tells the item highlighted in the open pop-up.
void TellHot(const Tracker& t, bool afterTitle) {
  if (t.view.popup == nullptr || t.view.hot < 0 ||
      t.view.hot >= static_cast<int>(t.view.popup->items.size())) {
    return;
  }
  TellMenuItem(t.view.popup->items[static_cast<size_t>(t.view.hot)], afterTitle);
}

void ClosePopup(Tracker& t) {
  if (t.popupWindow != nullptr) {
    t.state->popupWindow = nullptr;
    if (IsWindow(t.popupWindow)) DestroyWindow(t.popupWindow);
    t.popupWindow = nullptr;
  }
  t.popup = -1;
  t.view.popup = nullptr;
  t.view.hot = -1;
  t.view.itemRects.clear();
}

void OpenPopup(Tracker& t, int index, int hot) {
  ClosePopup(t);
  const BarLayout layout = ComputeLayout(*t.state);
  if (index < 0 || index >= static_cast<int>(layout.titles.size())) return;
  t.popup = index;
  t.view.popup = &t.state->menu[static_cast<size_t>(index)];
  t.view.font = t.state->font;
  t.view.hot = hot;
  RECT bar{0, 0, 0, 0};
  GetClientRect(t.bar, &bar);
  POINT anchor{layout.titles[static_cast<size_t>(index)].left, bar.bottom};
  ClientToScreen(t.bar, &anchor);
  ShowTitle(t, index);
  t.popupWindow = CreatePopupWindow(t.state->parent, &t.view, anchor);
  t.state->popupWindow = t.popupWindow;
  TellHot(t, true);
}

void SetHot(Tracker& t, int item) {
  if (t.view.hot == item) return;
  t.view.hot = item;
  if (t.popupWindow != nullptr) InvalidateRect(t.popupWindow, nullptr, FALSE);
  TellHot(t, false);
}

void Choose(Tracker& t, int item) {
  if (t.view.popup == nullptr || item < 0 || item >= static_cast<int>(t.view.popup->items.size()) ||
      !IsChoosable(t.view.popup->items[static_cast<size_t>(item)])) {
    return;
  }
  t.chosenId = t.view.popup->items[static_cast<size_t>(item)].id;
  t.chose = true;
  t.done = true;
}

int FirstItem(const Tracker& t, int popup) {
  return NextChoosable(t.state->menu[static_cast<size_t>(popup)], 0, 1);
}

void OnPen(Tracker& t, const MSG& msg) {
  POINT screen{static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(msg.lParam))),
               static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(msg.lParam)))};
  ClientToScreen(msg.hwnd, &screen);
  POINT inBar = screen;
  ScreenToClient(t.bar, &inBar);
  const BarLayout layout = ComputeLayout(*t.state);
  const BarHit hit = HitTest(*t.state, layout, inBar);
  const int title = hit.kind == BarHit::Title ? hit.index : -1;
  const bool inPopup = PopupContains(t.popupWindow, screen);
  int item = inPopup ? PopupItemAt(t.popupWindow, t.view, screen) : -1;
  if (item >= 0 && !IsChoosable(t.view.popup->items[static_cast<size_t>(item)])) item = -1;

  switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      t.penDown = true;
      t.pressOnTitle = title >= 0;
      t.pressOpened = false;
      if (title >= 0) {
        if (title != t.popup) {
          OpenPopup(t, title, -1);
          t.pressOpened = true;
        }
      } else if (inPopup) {
        SetHot(t, item);
      } else {
        // A tap elsewhere closes the menu and does nothing else: not even its lift reaches
        // the window under it.
        ClosePopup(t);
        ShowTitle(t, -1);
        t.done = true;
        t.swallowUntilUp = true;
      }
      return;
    case WM_MOUSEMOVE:
      if (!t.penDown) return;
      if (title >= 0 && title != t.popup) {
        // Sliding along the bar switches pop-ups.
        OpenPopup(t, title, -1);
        t.pressOpened = true;
      } else if (t.popupWindow != nullptr) {
        SetHot(t, inPopup ? item : -1);
      }
      return;
    case WM_LBUTTONUP:
      t.penDown = false;
      if (inPopup) {
        Choose(t, item);  // a lift on a separator or the frame leaves the menu open
      } else if (title >= 0) {
        // The tap that opened a pop-up leaves it open; a tap on the open title closes it.
        if (title == t.popup && !t.pressOpened) t.done = true;
      } else if (t.pressOnTitle) {
        t.done = true;  // dragged from the bar and let go over nothing
      }
      t.pressOpened = false;
      return;
    default:
      return;
  }
}

void MoveAcross(Tracker& t, int step) {
  const int count = static_cast<int>(t.state->menu.size());
  const int from = t.popup >= 0 ? t.popup : t.state->hotTitle;
  const int to = ((from + step) % count + count) % count;
  if (t.popup >= 0) {
    OpenPopup(t, to, FirstItem(t, to));
  } else {
    ShowTitle(t, to);
  }
}

void OnMnemonic(Tracker& t, char16_t key) {
  if (t.popup >= 0) {
    Choose(t, ItemByMnemonic(*t.view.popup, key));
    return;
  }
  for (size_t i = 0; i < t.state->menu.size(); ++i) {
    if (t.state->menu[i].title.key == key) {
      OpenPopup(t, static_cast<int>(i), FirstItem(t, static_cast<int>(i)));
      return;
    }
  }
}

void OnKey(Tracker& t, const MSG& msg) {
  if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
    // Letters and digits are taken from their keys; other mnemonics come only as characters.
    if (msg.wParam >= 0x80) OnMnemonic(t, MnemonicKey(static_cast<char16_t>(msg.wParam)));
    return;
  }
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return;
  const WPARAM key = msg.wParam;
  const bool repeat = ((static_cast<uintptr_t>(msg.lParam) >> 30) & 1) != 0;
  const int count = t.popup >= 0 ? static_cast<int>(t.view.popup->items.size()) : 0;
  switch (key) {
    case VK_ESCAPE:
    case 0x79:  // F10
      t.done = true;
      return;
    case VK_MENU:
      if (!repeat) t.done = true;  // Alt again leaves the menu, as on a desktop
      return;
    case VK_LEFT:
      MoveAcross(t, -1);
      return;
    case VK_RIGHT:
      MoveAcross(t, 1);
      return;
    case VK_DOWN:
      if (t.popup < 0) {
        OpenPopup(t, t.state->hotTitle, FirstItem(t, t.state->hotTitle));
      } else {
        SetHot(t, NextChoosable(*t.view.popup, t.view.hot < 0 ? 0 : t.view.hot + 1, 1));
      }
      return;
    case VK_UP:
      if (t.popup < 0) {
        const MenuPopup& popup = t.state->menu[static_cast<size_t>(t.state->hotTitle)];
        OpenPopup(t, t.state->hotTitle,
                  NextChoosable(popup, static_cast<int>(popup.items.size()) - 1, -1));
      } else {
        SetHot(t, NextChoosable(*t.view.popup, t.view.hot < 0 ? count - 1 : t.view.hot - 1, -1));
      }
      return;
    case VK_RETURN:
      if (t.popup < 0) {
        OpenPopup(t, t.state->hotTitle, FirstItem(t, t.state->hotTitle));
      } else {
        Choose(t, t.view.hot);
      }
      return;
    default:
      // With Ctrl held a letter types a control character, which is no mnemonic: Ctrl+N in
      // the open Game menu chooses nothing, as on the device.
      if ((GetKeyState(VK_CONTROL) & 0x8000) != 0) return;
      if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        OnMnemonic(t, static_cast<char16_t>(key));
      }
      return;
  }
}

// Gives the pen and the keys back to the window that had them (the bar's parent when that
// one is gone), unless another window has taken them meanwhile. The pop-up, which takes the
// focus as it opens, is closed first.
void GiveInputBack(Tracker& t, HWND parent) {
  if (GetCapture() == t.bar) ReleaseCapture();
  const HWND focus = GetFocus();
  if (focus == nullptr || focus == t.bar) {
    SetFocus(t.previousFocus != nullptr && IsWindow(t.previousFocus) ? t.previousFocus : parent);
  }
}

// Takes and handles messages until the menu closes. False when the bar went away under it.
bool Track(Tracker& t) {
  while (!t.done || t.swallowUntilUp) {
    MSG msg{};
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      // The program is ending: the menu closes and the quit goes back for the outer loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      t.chose = false;
      return true;
    }
    if (IsPenMessage(msg.message) && msg.hwnd != nullptr) {
      if (t.swallowUntilUp) {
        if (msg.message == WM_LBUTTONUP) t.swallowUntilUp = false;
        continue;
      }
      OnPen(t, msg);
      continue;
    }
    if (IsKeyMessage(msg.message) && !t.swallowUntilUp) {
      OnKey(t, msg);
      // The key that chose an item (or closed the menu) is the menu's, and so is the character
      // it types, which comes after it: it must not reach the window that gets the keys next
      // (the name entry that New opens would start with an "n").
      if (t.done && (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)) {
        platform::DropCharactersOfLastKey();
      }
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    if (t.barGone) return false;
  }
  return true;
}

}  // namespace

void RunMenuLoop(HWND bar, int popup, MenuStart start) {
  CommandBarState* state = BarState(bar);
  if (state == nullptr || state->menu.empty() || state->menuLoopEnded != nullptr) return;
  if (popup < 0 || popup >= static_cast<int>(state->menu.size())) popup = 0;
  Tracker t;
  t.bar = bar;
  t.state = state;
  state->menuLoopEnded = &t.barGone;
  Running().push_back(&t);
  // The pen and the keys come to the bar while its menu is open, whoever had them before: no
  // tap reaches (or brings forward) a window under the menu.
  t.previousFocus = SetFocus(bar);
  SetCapture(bar);
  switch (start) {
    case MenuStart::Pen:
      t.penDown = true;
      t.pressOnTitle = true;
      OpenPopup(t, popup, -1);
      t.pressOpened = true;
      break;
    case MenuStart::KeyPopup:
      OpenPopup(t, popup, FirstItem(t, popup));
      break;
    case MenuStart::KeyBar:
      ShowTitle(t, popup);
      break;
  }
  const bool barKept = Track(t);
  std::erase(Running(), &t);
  if (!barKept) return;  // the bar was destroyed: nothing of it may be touched
  ClosePopup(t);
  ShowTitle(t, -1);
  state->menuLoopEnded = nullptr;
  const HWND parent = state->parent;
  GiveInputBack(t, parent);
  // Posted, as a desktop's menu does: the command runs from the program's own loop once
  // the menu has gone.
  if (t.chose) PostMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(t.chosenId), 0), 0);
}

void CommandBarCancelMenu(HWND hwnd) {
  // The focus is on the bar, or on the pop-up, which takes it as it opens.
  const HWND bar = FindCommandBar(hwnd);
  const auto found = std::find_if(Running().begin(), Running().end(), [&](const Tracker* t) {
    return hwnd != nullptr && (t->bar == bar || t->popupWindow == hwnd);
  });
  if (found == Running().end() || (*found)->barGone) return;
  Tracker& t = **found;
  // Closed now, not when the loop next looks: the window that takes over runs its own loop
  // inside this one, and must get the keys and not have the menu drawn over it.
  ClosePopup(t);
  ShowTitle(t, -1);
  t.chose = false;
  t.done = true;
  t.swallowUntilUp = false;
  t.penDown = false;
  GiveInputBack(t, t.state->parent);
}

}  // namespace platform::ui
