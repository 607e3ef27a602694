// The dialog's keyboard: Tab and Shift+Tab between tab stops, Enter for OK, Escape for Cancel.
#include <cstddef>
#include <vector>

#include "platform/internal/window_tree.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_internal.h"

namespace platform::ui::dialogs {
namespace {

bool IsInDialog(HWND dialog, HWND hwnd) {
  return hwnd != nullptr && platform::IsWithin(dialog, hwnd);
}

// A control's own styles decide: the dialog itself may not be shown yet (WM_INITDIALOG).
bool IsTabStop(HWND hwnd) {
  if (!IsWindow(hwnd)) return false;
  const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  return (style & (WS_VISIBLE | WS_TABSTOP | WS_DISABLED)) == (WS_VISIBLE | WS_TABSTOP);
}

// The dialog's controls in tab order: the template's order, or the window order for a
// window the dialog manager did not make.
std::vector<HWND> TabOrder(HWND dialog) {
  if (DialogState* state = DialogFor(dialog)) return state->controls;
  std::vector<HWND> order;
  for (HWND h = GetWindow(dialog, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    order.push_back(h);
  }
  return order;
}

void SendCommand(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Enter presses the push button that has the focus, else the dialog's default button (OK).
int EnterCommand(HWND dialog) {
  HWND focus = GetFocus();
  if (focus != nullptr && IsInDialog(dialog, focus) && IsPushButton(focus)) {
    return GetDlgCtrlID(focus);
  }
  const LRESULT defaultId = SendMessageW(dialog, DM_GETDEFID, 0, 0);
  if (HIWORD(static_cast<uintptr_t>(defaultId)) == DC_HASDEFID) {
    return LOWORD(static_cast<uintptr_t>(defaultId));
  }
  return IDOK;
}

bool IsNavigationCharacter(WPARAM ch) {
  return ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == 0x1B;
}

}  // namespace
}  // namespace platform::ui::dialogs

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  if (dialog == nullptr || !IsWindow(dialog)) return nullptr;
  const std::vector<HWND> order = platform::ui::dialogs::TabOrder(dialog);
  const auto count = static_cast<ptrdiff_t>(order.size());
  if (count == 0) return nullptr;
  ptrdiff_t start = previous ? count : -1;
  for (ptrdiff_t i = 0; i < count; ++i) {
    if (order[static_cast<size_t>(i)] == control) start = i;
  }
  const ptrdiff_t step = previous ? -1 : 1;
  for (ptrdiff_t n = 1; n <= count; ++n) {
    const ptrdiff_t i = ((start + step * n) % count + count) % count;
    HWND candidate = order[static_cast<size_t>(i)];
    if (platform::ui::dialogs::IsTabStop(candidate)) return candidate;
  }
  return nullptr;
}

BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
  namespace d = platform::ui::dialogs;
  if (msg == nullptr || dialog == nullptr || msg->hwnd == nullptr) return FALSE;
  if (!d::IsInDialog(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_TAB: {
        HWND focus = GetFocus();
        HWND from = focus != dialog && d::IsInDialog(dialog, focus) ? focus : nullptr;
        const bool backwards = GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
        if (HWND next = GetNextDlgTabItem(dialog, from, backwards ? TRUE : FALSE)) SetFocus(next);
        return TRUE;
      }
      case VK_RETURN:
        d::SendCommand(dialog, d::EnterCommand(dialog));
        return TRUE;
      case VK_ESCAPE:
        d::SendCommand(dialog, IDCANCEL);
        return TRUE;
      default:
        break;
    }
  } else if (msg->message == WM_CHAR && d::IsNavigationCharacter(msg->wParam)) {
    return TRUE;  // the keys above already acted; their characters are no text
  }
  TranslateMessage(msg);
  DispatchMessageW(msg);
  return TRUE;
}
