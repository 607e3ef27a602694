// The BUTTON control: push buttons and automatic check boxes, worked by pen and space bar.
#include <algorithm>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/dialog_draw.h"
#include "platform/ui/look.h"

namespace platform::ui::dialogs {
namespace {

struct ButtonState {
  std::u16string text;
  DWORD style = 0;
  HFONT font = nullptr;
  bool checked = false;
  bool tracking = false;  // the pen went down on the button and is not yet lifted
  bool pressed = false;   // ... and is over it now
  bool focused = false;
};

PerWindow<ButtonState>& Buttons() {
  static PerWindow<ButtonState> table;
  return table;
}

DWORD Kind(const ButtonState& state) { return state.style & BS_TYPEMASK; }
bool IsCheckBox(const ButtonState& state) {
  return Kind(state) == BS_CHECKBOX || Kind(state) == BS_AUTOCHECKBOX;
}

// The device's tick, seven by seven, drawn into the check box's square.
constexpr const char* kTick[7] = {"......X", ".....XX", "X...XXX", "XX.XXX.",
                                  "XXXXX..", ".XXX...", "..X...."};
constexpr int kBoxSize = 13;
constexpr int kLabelGap = 5;

void PaintCheckBox(HWND hwnd, HDC hdc, const RECT& client, const ButtonState& state) {
  FillColour(hdc, client, kFace);
  const int height = client.bottom - client.top;
  const int box = std::min(kBoxSize, height);
  const RECT square{0, (height - box) / 2, box, (height - box) / 2 + box};
  FillColour(hdc, square, state.pressed ? kFace : kFaceLight);
  FrameColour(hdc, square, kFrame);
  if (state.checked && box >= 9) {
    const int left = square.left + (box - 7) / 2;
    const int top = square.top + (box - 7) / 2;
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 7; ++x) {
        if (kTick[y][x] == 'X') SetPixel(hdc, left + x, top + y, kText);
      }
    }
  }
  const RECT label{box + kLabelGap, 0, client.right, client.bottom};
  const COLORREF colour = IsWindowEnabled(hwnd) ? kText : kFaceShadow;
  DrawLabel(hdc, state.font, state.text.c_str(), label, DT_LEFT | DT_VCENTER | DT_SINGLELINE,
            colour);
  if (state.focused) {
    const SIZE size = MeasureLabel(state.font, state.text.c_str(), 0, true);
    const LONG top = std::max<LONG>(0, (height - size.cy) / 2 - 1);
    const RECT dots{label.left - 2, top, std::min<LONG>(client.right, label.left + size.cx + 2),
                    std::min<LONG>(client.bottom, top + size.cy + 2)};
    DrawFocusDots(hdc, dots);
  }
}

void PaintPushButton(HWND hwnd, HDC hdc, const RECT& client, const ButtonState& state) {
  RECT body = client;
  if (Kind(state) == BS_DEFPUSHBUTTON) {
    // The default button carries a second frame.
    FrameColour(hdc, body, kFrame);
    body = RECT{body.left + 1, body.top + 1, body.right - 1, body.bottom - 1};
  }
  DrawButtonFace(hdc, body, state.pressed);
  RECT label = body;
  if (state.pressed) label = RECT{label.left + 1, label.top + 1, label.right + 1, label.bottom + 1};
  const COLORREF colour = IsWindowEnabled(hwnd) ? kText : kFaceShadow;
  DrawLabel(hdc, state.font, state.text.c_str(), label, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
            colour);
  if (state.focused) {
    DrawFocusDots(hdc, RECT{body.left + 3, body.top + 3, body.right - 3, body.bottom - 3});
  }
}

void Paint(HWND hwnd, const ButtonState& state) {
  PAINTSTRUCT paint{};
  HDC hdc = BeginPaint(hwnd, &paint);
  if (hdc == nullptr) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  if (IsCheckBox(state)) {
    PaintCheckBox(hwnd, hdc, client, state);
  } else {
    PaintPushButton(hwnd, hdc, client, state);
  }
  EndPaint(hwnd, &paint);
  PaintControlBorder(hwnd);
}

// A completed press: an automatic check box changes, then the parent hears of it. The parent
// may end the dialog, so nothing of the button is touched afterwards.
void Click(HWND hwnd, ButtonState& state) {
  if (Kind(state) == BS_AUTOCHECKBOX) {
    state.checked = !state.checked;
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  NotifyParent(hwnd, BN_CLICKED);
}

bool Inside(HWND hwnd, LPARAM lParam) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int x = static_cast<short>(LOWORD(static_cast<uintptr_t>(lParam)));
  const int y = static_cast<short>(HIWORD(static_cast<uintptr_t>(lParam)));
  return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

void SetPressed(HWND hwnd, ButtonState& state, bool pressed) {
  if (state.pressed == pressed) return;
  state.pressed = pressed;
  InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT Handle(HWND hwnd, ButtonState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(hwnd, state);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(hwnd);
      SetCapture(hwnd);
      state.tracking = true;
      SetPressed(hwnd, state, true);
      return 0;
    case WM_MOUSEMOVE:
      if (state.tracking) SetPressed(hwnd, state, Inside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (!state.tracking) return 0;
      const bool inside = Inside(hwnd, lParam);
      state.tracking = false;
      SetPressed(hwnd, state, false);
      ReleaseCapture();
      if (inside) Click(hwnd, state);
      return 0;
    }
    case WM_CAPTURECHANGED:
      state.tracking = false;
      SetPressed(hwnd, state, false);
      return 0;
    case WM_KEYDOWN:
      // One press is one click: the repeats of a held space bar (bit 30 set) change nothing.
      if (wParam == VK_SPACE && (static_cast<uintptr_t>(lParam) & (uintptr_t{1} << 30)) == 0) {
        Click(hwnd, state);
      }
      return 0;
    case WM_CHAR:
      return 0;  // the space bar works through WM_KEYDOWN; typed text means nothing here
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      state.focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case BM_SETCHECK:
      // A two-state box knows only ticked and clear: any other value ticks it.
      if (IsCheckBox(state)) {
        state.checked = wParam != BST_UNCHECKED;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case BM_GETCHECK:
      return state.checked ? BST_CHECKED : BST_UNCHECKED;
    case BM_GETSTATE:
      return static_cast<LRESULT>((state.checked ? BST_CHECKED : BST_UNCHECKED) |
                                  (state.pressed ? BST_PUSHED : 0) |
                                  (state.focused ? BST_FOCUS : 0));
    case BM_CLICK:
      Click(hwnd, state);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

LRESULT ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    LPCWSTR text = nullptr;
    ButtonState& state = CreateState(Buttons(), hwnd, lParam, text);
    if (text != nullptr) state.text = text;
    return 0;
  }
  ButtonState* state = Buttons().Find(hwnd);
  if (state == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_DESTROY) {
    if (GetCapture() == hwnd) ReleaseCapture();
    Buttons().Erase(hwnd);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  LRESULT result = 0;
  if (HandleTextMessage(hwnd, state->text, message, wParam, lParam, result)) return result;
  if (HandleFontMessage(hwnd, state->font, message, wParam, lParam, result)) return result;
  return Handle(hwnd, *state, message, wParam, lParam);
}

bool IsPushButton(HWND hwnd) {
  ButtonState* state = Buttons().Find(hwnd);
  return state != nullptr && !IsCheckBox(*state);
}

}  // namespace platform::ui::dialogs
