// The default handling of messages: closing, text, icons, erasing and activation.
#include <algorithm>
#include <string>

#include "platform/core/utf.h"
#include "platform/device_control.h"
#include "platform/gdi.h"
#include "platform/internal/gdi_objects.h"
#include "platform/internal/window_tree.h"
#include "platform/ui/command_bar_keys.h"
#include "platform/window/state.h"

namespace {

using platform::wm::Window;

// A class background of (HBRUSH)(COLOR_x + 1) stands for that system colour's brush.
HBRUSH ClassBrush(HBRUSH brush) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  if (value != 0 && value <= 0x100) return GetSysColorBrush(static_cast<int>(value - 1));
  return brush;
}

LRESULT CopyText(const Window& w, WPARAM count, LPARAM buffer) {
  auto* out = reinterpret_cast<WCHAR*>(buffer);
  if (out == nullptr || count == 0) return 0;
  // Never the first half of a surrogate pair alone.
  const size_t n = platform::CutLength(w.text, count - 1);
  w.text.copy(out, n);
  out[n] = 0;
  return static_cast<LRESULT>(n);
}

LRESULT SetIcon(HWND hwnd, WPARAM kind, LPARAM value) {
  Window* w = platform::wm::Find(hwnd);
  auto icon = reinterpret_cast<HICON>(value);
  HICON& slot = kind == ICON_BIG ? w->iconBig : w->iconSmall;
  HICON previous = slot;
  slot = icon;
  if (hwnd == platform::MainWindow()) {
    if (const platform::Surface* picture = platform::IconSurface(icon)) {
      platform::CurrentBackend()->SetIcon(*picture);
    }
  }
  return reinterpret_cast<LRESULT>(previous);
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = platform::wm::Find(hwnd);
  if (w == nullptr) return 0;
  {
    // Alt and F10 on a window with a command bar open its menus, as on a desktop.
    bool handled = false;
    const LRESULT result =
        platform::ui::CommandBarDefaultKey(hwnd, message, wParam, lParam, &handled);
    if (handled) return result;
  }
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_CANCELMODE:
      // Another window takes the input (a dialog or a message box opens): the menu and the
      // capture end here.
      platform::ui::CommandBarCancelMenu(hwnd);
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_SETTEXT: {
      const auto* text = reinterpret_cast<LPCWSTR>(lParam);
      w->text = text != nullptr ? std::u16string(text) : std::u16string();
      if (hwnd == platform::MainWindow()) platform::CurrentBackend()->SetTitle(w->text);
      if ((w->style & WS_CAPTION) == WS_CAPTION) platform::wm::MarkWindowDirty(*w);
      return TRUE;
    }
    case WM_GETTEXT:
      return CopyText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_SETICON:
      return SetIcon(hwnd, wParam, lParam);
    case WM_ERASEBKGND: {
      HBRUSH brush = ClassBrush(w->windowClass->background);
      if (brush == nullptr) return 0;
      const RECT client{0, 0, w->ClientWidth(), w->ClientHeight()};
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ACTIVATE:
      // An activated window takes the focus unless it already holds it.
      if (LOWORD(wParam) != WA_INACTIVE && !platform::IsWithin(hwnd, GetFocus())) SetFocus(hwnd);
      return 0;
    default:
      return 0;
  }
}
