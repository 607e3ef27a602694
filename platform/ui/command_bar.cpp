// The command bar window: creation, its buttons and adornments under the pen, and its messages.
#include <algorithm>

#include "platform/commctrl.h"
#include "platform/message_box.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_draw.h"
#include "platform/ui/look.h"

namespace platform::ui {
namespace {

constexpr char16_t kBarClass[] = u"CommandBar";

LRESULT BarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);

void RegisterBarClass() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = BarProc;
  windowClass.lpszClassName = kBarClass;
  // A second registration on the same device fails harmlessly: the class is already there.
  RegisterClassW(&windowClass);
}

POINT PointOf(LPARAM lParam) {
  return {static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam))),
          static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)))};
}

bool SameHit(const BarHit& a, const BarHit& b) { return a.kind == b.kind && a.index == b.index; }

// Buttons and adornments take taps; a separator, a disabled button or empty bar does not.
bool TakesPress(const CommandBarState& state, const BarHit& hit) {
  if (hit.kind == BarHit::Adornment) return true;
  if (hit.kind != BarHit::Button) return false;
  const BarItem& item = state.items[static_cast<size_t>(hit.index)];
  return item.kind == BarItemKind::Button && (item.button.fsState & TBSTATE_ENABLED) != 0;
}

void InvalidateHit(const CommandBarState& state, const BarHit& hit) {
  const BarLayout layout = ComputeLayout(state);
  const RECT* rect = nullptr;
  if (hit.kind == BarHit::Button) rect = &layout.items[static_cast<size_t>(hit.index)];
  if (hit.kind == BarHit::Adornment) rect = &layout.adornments[static_cast<size_t>(hit.index)];
  if (rect != nullptr) InvalidateRect(state.window, rect, FALSE);
}

// What a lifted pen on `hit` does. Runs last in the handler: the parent may destroy the bar.
void Fire(HWND bar, HWND parent, const CommandBarState& state, const BarHit& hit) {
  if (hit.kind == BarHit::Button) {
    const int id = state.items[static_cast<size_t>(hit.index)].button.idCommand;
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0),
                 reinterpret_cast<LPARAM>(bar));
    return;
  }
  switch (state.adornments[static_cast<size_t>(hit.index)]) {
    case Adornment::Help:
      SendMessageW(parent, WM_HELP, 0, 0);
      break;
    case Adornment::Ok:
      SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDOK), 0),
                   reinterpret_cast<LPARAM>(bar));
      break;
    case Adornment::Close:
      // Posted: closing destroys the parent and this bar, which must not happen under the
      // bar's own hands.
      PostMessageW(parent, WM_CLOSE, 0, 0);
      break;
  }
}

void OnCreate(HWND bar, const CREATESTRUCTW* create) {
  auto* state = new CommandBarState;
  state->window = bar;
  state->parent = create != nullptr ? create->hwndParent : GetParent(bar);
  state->font = CreateUiFont(false);
  state->boldFont = CreateUiFont(true);
  SetWindowLongPtrW(bar, GWL_USERDATA, reinterpret_cast<LONG_PTR>(state));
}

void OnDestroy(HWND bar, CommandBarState* state) {
  if (state == nullptr) return;
  if (state->menuLoopEnded != nullptr) *state->menuLoopEnded = true;
  if (state->popupWindow != nullptr && IsWindow(state->popupWindow)) {
    DestroyWindow(state->popupWindow);
  }
  if (GetCapture() == bar) ReleaseCapture();
  for (HBITMAP bitmap : state->ownedBitmaps) DeleteObject(bitmap);
  if (state->font != nullptr) DeleteObject(state->font);
  if (state->boldFont != nullptr) DeleteObject(state->boldFont);
  SetWindowLongPtrW(bar, GWL_USERDATA, 0);
  delete state;
}

LRESULT OnAddButtons(CommandBarState& state, WPARAM count, LPARAM lParam) {
  const auto* buttons = reinterpret_cast<const TBBUTTON*>(lParam);
  if (count > 0 && buttons == nullptr) return FALSE;
  for (WPARAM i = 0; i < count; ++i) {
    BarItem item;
    item.kind =
        (buttons[i].fsStyle & TBSTYLE_SEP) != 0 ? BarItemKind::Separator : BarItemKind::Button;
    item.button = buttons[i];
    state.items.push_back(item);
  }
  InvalidateRect(state.window, nullptr, FALSE);
  return TRUE;
}

void OnPenDown(HWND bar, CommandBarState& state, POINT point) {
  state.altAlone = false;
  if (state.pressed.kind != BarHit::None) return;
  // A bar whose window is disabled (a dialog is open over it) takes no taps.
  if (!IsWindowEnabled(bar) || (state.parent != nullptr && !IsWindowEnabled(state.parent))) return;
  const BarHit hit = HitTest(state, ComputeLayout(state), point);
  if (hit.kind == BarHit::Title) {
    RunMenuLoop(bar, hit.index, MenuStart::Pen);
    return;
  }
  if (!TakesPress(state, hit)) return;
  state.pressed = hit;
  state.pressedInside = true;
  SetCapture(bar);
  InvalidateHit(state, hit);
}

void OnPenMove(CommandBarState& state, POINT point) {
  if (state.pressed.kind == BarHit::None) return;
  const bool inside = SameHit(HitTest(state, ComputeLayout(state), point), state.pressed);
  if (inside == state.pressedInside) return;
  state.pressedInside = inside;
  InvalidateHit(state, state.pressed);
}

void OnPenUp(HWND bar, CommandBarState& state, POINT point) {
  if (state.pressed.kind == BarHit::None) return;
  const BarHit hit = state.pressed;
  const bool inside = SameHit(HitTest(state, ComputeLayout(state), point), hit);
  state.pressed = BarHit{};
  state.pressedInside = false;
  InvalidateHit(state, hit);
  if (GetCapture() == bar) ReleaseCapture();
  if (inside) Fire(bar, state.parent, state, hit);
}

LRESULT BarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    OnCreate(bar, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    return 0;
  }
  CommandBarState* state = BarState(bar);
  if (state == nullptr) return DefWindowProcW(bar, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      OnDestroy(bar, state);
      return 0;
    case WM_PAINT:
      PaintBar(bar, *state);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the painter covers every pixel
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnPenDown(bar, *state, PointOf(lParam));
      return 0;
    case WM_MOUSEMOVE:
      OnPenMove(*state, PointOf(lParam));
      return 0;
    case WM_LBUTTONUP:
      OnPenUp(bar, *state, PointOf(lParam));
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != bar && state->pressed.kind != BarHit::None) {
        InvalidateHit(*state, state->pressed);
        state->pressed = BarHit{};
        state->pressedInside = false;
      }
      return 0;
    case TB_ADDBUTTONS:
      return OnAddButtons(*state, wParam, lParam);
    case TB_BUTTONCOUNT:
      return std::count_if(state->items.begin(), state->items.end(),
                           [](const BarItem& item) { return item.kind != BarItemKind::MenuBar; });
    default:
      return DefWindowProcW(bar, message, wParam, lParam);
  }
}

}  // namespace

CommandBarState* BarState(HWND bar) {
  if (bar == nullptr || !IsWindow(bar)) return nullptr;
  if (GetWindowLongPtrW(bar, GWL_WNDPROC) != reinterpret_cast<LONG_PTR>(&BarProc)) return nullptr;
  return reinterpret_cast<CommandBarState*>(GetWindowLongPtrW(bar, GWL_USERDATA));
}

HWND FindCommandBar(HWND window) {
  // A focused child (a control of the main window) looks for the bar of its parent.
  for (HWND level = window; level != nullptr && IsWindow(level);) {
    for (HWND child = GetWindow(level, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      if (BarState(child) != nullptr) return child;
    }
    if ((static_cast<DWORD>(GetWindowLongW(level, GWL_STYLE)) & WS_CHILD) == 0) break;
    level = GetParent(level);
  }
  return nullptr;
}

}  // namespace platform::ui

using platform::ui::BarState;
using platform::ui::CommandBarState;

HWND CommandBar_Create(HINSTANCE instance, HWND parent, int id) {
  if (parent == nullptr || !IsWindow(parent)) return nullptr;
  platform::ui::RegisterBarClass();
  RECT client{0, 0, 0, 0};
  GetClientRect(parent, &client);
  return CreateWindowExW(0, platform::ui::kBarClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0,
                         client.right - client.left, platform::ui::kCommandBarHeight, parent,
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), instance, nullptr);
}

BOOL CommandBar_AddAdornments(HWND bar, DWORD flags, DWORD /*reserved*/) {
  CommandBarState* state = BarState(bar);
  if (state == nullptr) return FALSE;
  using platform::ui::Adornment;
  state->adornments.clear();
  if ((flags & CMDBAR_HELP) != 0) state->adornments.push_back(Adornment::Help);
  if ((flags & CMDBAR_OK) != 0) state->adornments.push_back(Adornment::Ok);
  state->adornments.push_back(Adornment::Close);
  InvalidateRect(bar, nullptr, FALSE);
  return TRUE;
}

int CommandBar_Height(HWND bar) {
  if (BarState(bar) == nullptr) return 0;
  RECT rect{0, 0, 0, 0};
  GetWindowRect(bar, &rect);
  return rect.bottom - rect.top;
}

BOOL CommandBar_Show(HWND bar, BOOL show) {
  CommandBarState* state = BarState(bar);
  if (state == nullptr) return FALSE;
  if (show && state->parent != nullptr) {
    // Across the parent's whole width, as it is now.
    RECT client{0, 0, 0, 0};
    GetClientRect(state->parent, &client);
    MoveWindow(bar, 0, 0, client.right - client.left, platform::ui::kCommandBarHeight, TRUE);
  }
  return ShowWindow(bar, show ? SW_SHOW : SW_HIDE);
}

BOOL CommandBar_IsVisible(HWND bar) { return BarState(bar) != nullptr && IsWindowVisible(bar); }

void CommandBar_Destroy(HWND bar) {
  if (BarState(bar) != nullptr) DestroyWindow(bar);
}
