// The STATIC control: text left-aligned, centred or right-aligned and cut at its edges, or an icon.
#include <string>

#include "platform/internal/gdi_objects.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_draw.h"
#include "platform/ui/look.h"

namespace platform::ui::dialogs {
namespace {

struct StaticState {
  std::u16string text;
  DWORD style = 0;
  HFONT font = nullptr;
  HICON icon = nullptr;  // SS_ICON: shared (LoadIconW), never destroyed here
};

PerWindow<StaticState>& Statics() {
  static PerWindow<StaticState> table;
  return table;
}

// Words wrap onto the next line; '&' marks a mnemonic unless SS_NOPREFIX says otherwise.
UINT TextFormat(DWORD style) {
  const UINT prefix = (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER:
      return DT_CENTER | DT_WORDBREAK | prefix;
    case SS_RIGHT:
      return DT_RIGHT | DT_WORDBREAK | prefix;
    case SS_LEFTNOWORDWRAP:
      return DT_LEFT | DT_SINGLELINE | prefix;
    default:
      return DT_LEFT | DT_WORDBREAK | prefix;
  }
}

void Paint(HWND hwnd, const StaticState& state) {
  PAINTSTRUCT paint{};
  HDC hdc = BeginPaint(hwnd, &paint);
  if (hdc == nullptr) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  FillColour(hdc, client, kFace);
  if ((state.style & SS_TYPEMASK) == SS_ICON) {
    if (const Surface* picture = IconSurface(state.icon)) {
      DrawIconEx(hdc, 0, 0, state.icon, picture->width, picture->height, 0, nullptr, DI_NORMAL);
    }
  } else {
    const COLORREF colour = IsWindowEnabled(hwnd) ? kText : kFaceShadow;
    DrawLabel(hdc, state.font, state.text.c_str(), client, TextFormat(state.style), colour);
  }
  EndPaint(hwnd, &paint);
  PaintControlBorder(hwnd);
}

// The icon of an SS_ICON control; the control takes the icon's size, as on the device.
LRESULT SetIcon(HWND hwnd, StaticState& state, HICON icon) {
  HICON previous = state.icon;
  state.icon = icon;
  if (const Surface* picture = IconSurface(icon)) {
    SetWindowPos(hwnd, nullptr, 0, 0, picture->width, picture->height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(hwnd, nullptr, FALSE);
  return reinterpret_cast<LRESULT>(previous);
}

}  // namespace

LRESULT StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    LPCWSTR text = nullptr;
    StaticState& state = CreateState(Statics(), hwnd, lParam, text);
    // An icon shows its picture, never words.
    if ((state.style & SS_TYPEMASK) != SS_ICON && text != nullptr) state.text = text;
    return 0;
  }
  StaticState* state = Statics().Find(hwnd);
  if (state == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  LRESULT result = 0;
  if (HandleTextMessage(hwnd, state->text, message, wParam, lParam, result)) return result;
  if (HandleFontMessage(hwnd, state->font, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_PAINT:
      Paint(hwnd, *state);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case STM_SETICON:
      return SetIcon(hwnd, *state, reinterpret_cast<HICON>(wParam));
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(state->icon);
    case WM_DESTROY:
      Statics().Erase(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace platform::ui::dialogs
