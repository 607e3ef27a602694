// The pop-up window of an open menu: its item layout and its painting.
#include <algorithm>

#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_draw.h"
#include "platform/ui/look.h"

namespace platform::ui {
namespace {

constexpr char16_t kPopupClass[] = u"CommandBarMenu";
constexpr int kInset = 2;  // the frame and a pixel of face around the items
constexpr int kSeparatorHeight = 8;
constexpr int kTextLeft = 18;  // room for a check mark before the text
constexpr int kTextRight = 16;
constexpr int kMinimumWidth = 80;
constexpr int kShortcutGap = 16;  // between the widest text and the column of tab texts

PopupView* ViewOf(HWND popup) {
  return reinterpret_cast<PopupView*>(GetWindowLongPtrW(popup, GWL_USERDATA));
}

// A check mark of seven by five pixels, two pixels thick.
void PaintCheck(HDC hdc, int x, int y, COLORREF colour) {
  static constexpr int kRise[7] = {2, 3, 4, 3, 2, 1, 0};
  for (int i = 0; i < 7; ++i) {
    SetPixel(hdc, x + i, y + kRise[i], colour);
    SetPixel(hdc, x + i, y + kRise[i] + 1, colour);
  }
}

void PaintPopup(HWND popup, const PopupView& view) {
  PAINTSTRUCT paint{};
  HDC target = BeginPaint(popup, &paint);
  if (target == nullptr) return;
  RECT client{0, 0, 0, 0};
  GetClientRect(popup, &client);
  HDC hdc = CreateCompatibleDC(target);
  HBITMAP picture = CreateCompatibleBitmap(target, client.right, client.bottom);
  HGDIOBJ oldBitmap = SelectObject(hdc, picture);
  HGDIOBJ oldFont = view.font != nullptr ? SelectObject(hdc, view.font) : nullptr;
  FillSolid(hdc, client, kFace);
  FrameSolid(hdc, client, kFrame);
  for (size_t i = 0; i < view.itemRects.size() && view.popup != nullptr; ++i) {
    const MenuItem& item = view.popup->items[i];
    const RECT& rect = view.itemRects[i];
    if (item.separator) {
      const int middle = rect.top + (rect.bottom - rect.top) / 2 - 1;
      DrawHorizontalGroove(hdc, rect.left + 2, rect.right - 2, middle);
      continue;
    }
    const bool hot = static_cast<int>(i) == view.hot;
    COLORREF colour = (item.flags & MF_GRAYED) != 0 ? kFaceShadow : kText;
    if (hot) {
      FillSolid(hdc, rect, kHighlight);
      colour = kHighlightText;
    }
    if ((item.flags & MF_CHECKED) != 0) {
      PaintCheck(hdc, rect.left + 5, rect.top + (rect.bottom - rect.top) / 2 - 3, colour);
    }
    const RECT textRect{rect.left + kTextLeft, rect.top, rect.right - 4, rect.bottom};
    DrawMnemonicText(hdc, textRect, item.text, colour, false);
    if (!item.shortcut.empty()) {
      // A tab's text starts in the pop-up's column of them; a \a's ends at the right margin.
      const MnemonicText shortcut{item.shortcut, -1, 0};
      const int width = TextWidth(hdc, item.shortcut);
      const int left =
          item.shortcutFlushRight ? rect.right - kTextRight - width : view.shortcutColumn;
      const RECT shortcutRect{left, rect.top, rect.right - 4, rect.bottom};
      DrawMnemonicText(hdc, shortcutRect, shortcut, colour, false);
    }
  }
  BitBlt(target, 0, 0, client.right, client.bottom, hdc, 0, 0, SRCCOPY);
  if (oldFont != nullptr) SelectObject(hdc, oldFont);
  SelectObject(hdc, oldBitmap);
  DeleteObject(picture);
  DeleteDC(hdc);
  EndPaint(popup, &paint);
}

LRESULT PopupProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(popup, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      return 0;
    }
    case WM_PAINT: {
      const PopupView* view = ViewOf(popup);
      if (view != nullptr) {
        PaintPopup(popup, *view);
        return 0;
      }
      break;
    }
    case WM_ERASEBKGND:
      return 1;
    default:
      break;
  }
  return DefWindowProcW(popup, message, wParam, lParam);
}

// Lays the items out from the top; returns the window's size.
SIZE LayOutItems(PopupView& view) {
  int widest = 0;
  int widestShortcut = 0;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = (dc != nullptr && view.font != nullptr) ? SelectObject(dc, view.font) : nullptr;
  for (const MenuItem& item : view.popup->items) {
    if (item.separator || dc == nullptr) continue;
    widest = std::max(widest, TextWidth(dc, item.text.shown));
    if (!item.shortcut.empty()) {
      widestShortcut = std::max(widestShortcut, TextWidth(dc, item.shortcut));
    }
  }
  if (old != nullptr) SelectObject(dc, old);
  if (dc != nullptr) DeleteDC(dc);
  // Texts after a tab (the shortcuts) make a column of their own right of the widest text.
  const int column = widestShortcut > 0 ? kShortcutGap + widestShortcut : 0;
  view.shortcutColumn = kInset + kTextLeft + widest + kShortcutGap;
  const int width = std::max(kMinimumWidth, widest + column + kTextLeft + kTextRight + 2 * kInset);
  int y = kInset;
  view.itemRects.clear();
  for (const MenuItem& item : view.popup->items) {
    const int height = item.separator ? kSeparatorHeight : kMenuItemHeight;
    view.itemRects.push_back({kInset, y, width - kInset, y + height});
    y += height;
  }
  return {width, y + kInset};
}

}  // namespace

HWND CreatePopupWindow(HWND owner, PopupView* view, POINT anchor) {
  if (view == nullptr || view->popup == nullptr) return nullptr;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = PopupProc;
  windowClass.lpszClassName = kPopupClass;
  RegisterClassW(&windowClass);  // already there after the first pop-up of this device
  const SIZE size = LayOutItems(*view);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int x = anchor.x;
  int y = anchor.y;
  if (x + size.cx > screenWidth) x = screenWidth - size.cx;
  if (x < 0) x = 0;
  if (y + size.cy > screenHeight) y = std::max(0, screenHeight - static_cast<int>(size.cy));
  HWND popup = CreateWindowExW(WS_EX_TOPMOST, kPopupClass, nullptr, WS_POPUP | WS_VISIBLE, x, y,
                               size.cx, size.cy, owner, nullptr, nullptr, view);
  if (popup != nullptr) UpdateWindow(popup);
  return popup;
}

bool PopupContains(HWND popup, POINT screenPoint) {
  RECT rect{0, 0, 0, 0};
  if (popup == nullptr || !GetWindowRect(popup, &rect)) return false;
  return screenPoint.x >= rect.left && screenPoint.x < rect.right && screenPoint.y >= rect.top &&
         screenPoint.y < rect.bottom;
}

int PopupItemAt(HWND popup, const PopupView& view, POINT screenPoint) {
  if (!PopupContains(popup, screenPoint)) return -1;
  POINT local = screenPoint;
  ScreenToClient(popup, &local);
  for (size_t i = 0; i < view.itemRects.size(); ++i) {
    const RECT& r = view.itemRects[i];
    if (local.x >= r.left && local.x < r.right && local.y >= r.top && local.y < r.bottom) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

HWND CommandBarOpenPopup(HWND bar) {
  const CommandBarState* state = BarState(bar);
  return state != nullptr ? state->popupWindow : nullptr;
}

bool CommandBarPopupItemRect(HWND bar, int item, RECT* screenRect) {
  HWND popup = CommandBarOpenPopup(bar);
  if (popup == nullptr || screenRect == nullptr) return false;
  const PopupView* view = ViewOf(popup);
  if (view == nullptr || item < 0 || item >= static_cast<int>(view->itemRects.size())) return false;
  RECT rect = view->itemRects[static_cast<size_t>(item)];
  POINT topLeft{rect.left, rect.top};
  ClientToScreen(popup, &topLeft);
  *screenRect = {topLeft.x, topLeft.y, topLeft.x + rect.right - rect.left,
                 topLeft.y + rect.bottom - rect.top};
  return true;
}

}  // namespace platform::ui
