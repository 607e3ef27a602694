// The dialog manager: the dialog class, its default handling, EndDialog and the modal loop.
#include <unordered_map>

#include "platform/internal/window_tree.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_draw.h"
#include "platform/ui/dialog_internal.h"
#include "platform/ui/look.h"
#include "platform/ui/screen_reader.h"

namespace platform::ui::dialogs {
namespace {

std::unordered_map<HWND, DialogState*>& Table() {
  static std::unordered_map<HWND, DialogState*> table;
  return table;
}

// The dialog being created: WM_CREATE takes its state only from the call that makes it, never
// from a creation parameter of some other window of the dialog class.
DialogState* creating = nullptr;

void Forget(DialogState& state) {
  if (state.hwnd == nullptr) return;
  auto it = Table().find(state.hwnd);
  if (it != Table().end() && it->second == &state) Table().erase(it);
}

bool IsInside(HWND dialog, HWND hwnd) {
  return hwnd != nullptr && platform::IsWithin(dialog, hwnd);
}

bool CanTakeFocus(HWND hwnd) {
  return hwnd != nullptr && IsWindow(hwnd) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

// Messages whose result a dialog procedure returns itself (a brush, the dialog's focus
// choice, an icon); for every other message it handled, the result is its DWL_MSGRESULT.
bool ReturnsItsOwnResult(UINT message) {
  constexpr UINT kCtlColorEdit = 0x0133;    // WM_CTLCOLOREDIT; then LISTBOX, BTN, DLG,
  constexpr UINT kCtlColorStatic = 0x0138;  // SCROLLBAR and WM_CTLCOLORSTATIC
  constexpr UINT kQueryDragIcon = 0x0037;   // WM_QUERYDRAGICON
  return (message >= kCtlColorEdit && message <= kCtlColorStatic) || message == WM_INITDIALOG ||
         message == kQueryDragIcon;
}

// What a dialog does with a message its procedure left alone.
LRESULT DefaultHandling(DialogState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = state.hwnd;
  switch (message) {
    case WM_CLOSE:
      // The close request becomes the Cancel command, as the close button's does.
      PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC hdc = BeginPaint(hwnd, &paint);
      if (hdc != nullptr) {
        RECT client{};
        GetClientRect(hwnd, &client);
        FillColour(hdc, client, kFace);
      }
      EndPaint(hwnd, &paint);
      PaintDialogFrame(state);  // the frame lies outside what BeginPaint may touch
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (HandleCaptionPen(state, message, lParam)) return 0;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SETTEXT: {
      auto* text = reinterpret_cast<LPCWSTR>(lParam);
      state.caption = text != nullptr ? text : u"";
      DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(state.caption.c_str()));
      PaintDialogFrame(state);
      return TRUE;
    }
    case WM_SETFOCUS: {
      // The dialog hands the focus on to the control that had it last, or the first tab stop.
      HWND target = CanTakeFocus(state.lastFocus) && IsInside(hwnd, state.lastFocus)
                        ? state.lastFocus
                        : GetNextDlgTabItem(hwnd, nullptr, FALSE);
      if (target != nullptr) SetFocus(target);
      return 0;
    }
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state.font);
    case WM_SETFONT:
      return 0;  // the dialog's font is the template's, for its whole life
    case DM_GETDEFID:
      return static_cast<LRESULT>(MAKELPARAM(static_cast<WORD>(state.defaultId), DC_HASDEFID));
    case DM_SETDEFID:
      state.defaultId = static_cast<int>(wParam);
      return TRUE;
    case WM_COMMAND:
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

DialogState::~DialogState() {
  Forget(*this);
  if (font != nullptr) DeleteObject(font);
  if (captionFont != nullptr) DeleteObject(captionFont);
}

DialogState* DialogFor(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  auto it = Table().find(hwnd);
  return it == Table().end() ? nullptr : it->second;
}

void RegisterDialogClasses() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &DefDlgProcW;
  windowClass.cbWndExtra = 3 * static_cast<int>(sizeof(LONG_PTR));  // DWL_MSGRESULT .. DWL_USER
  windowClass.lpszClassName = kDialogClass;
  RegisterClassW(&windowClass);  // 0 when it exists already: nothing to do then
  RegisterControlClasses();
}

bool CreateDialogWindow(DialogState& state, const DialogWindowPlan& plan) {
  if (state.captionOk) state.okWidth = MeasureLabel(state.captionFont, u"OK", 0).cx + 8;
  // Created hidden: it is shown once WM_INITDIALOG has set it up.
  const DWORD style = (plan.style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
  const RECT& r = plan.window;
  DialogState* outer = creating;
  creating = &state;
  HWND hwnd =
      CreateWindowExW(plan.exStyle, kDialogClass, state.caption.c_str(), style, r.left, r.top,
                      r.right - r.left, r.bottom - r.top, plan.owner, nullptr, nullptr, &state);
  creating = outer;
  if (hwnd == nullptr) {
    Forget(state);
    state.hwnd = nullptr;
    return false;
  }
  state.hwnd = hwnd;
  Table()[hwnd] = &state;
  return true;
}

HWND CreateDialogControl(DialogState& state, LPCWSTR className, int id, LPCWSTR text, DWORD style,
                         DWORD exStyle, const RECT& rect) {
  const uintptr_t controlId = id == -1 ? 0xFFFFu : static_cast<uint32_t>(id);
  HWND control = CreateWindowExW(exStyle, className, text != nullptr ? text : u"",
                                 (style | WS_CHILD) & ~WS_POPUP, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, state.hwnd,
                                 reinterpret_cast<HMENU>(controlId), nullptr, nullptr);
  if (control == nullptr) return nullptr;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
  state.controls.push_back(control);
  return control;
}

INT_PTR RunModalDialog(DialogState& state, HWND owner, LPARAM initParam) {
  HWND dialog = state.hwnd;
  // The window with the focus gives up what it was in the middle of (an open menu, a held
  // pen) before the dialog takes the input, as the device tells it with WM_CANCELMODE.
  if (HWND focus = GetFocus(); focus != nullptr && !IsInside(dialog, focus)) {
    SendMessageW(focus, WM_CANCELMODE, 0, 0);
  }
  HWND previousFocus = GetFocus();
  // The owner takes no input while the dialog runs; afterwards it is as it was before.
  const BOOL ownerWasDisabled = owner != nullptr ? EnableWindow(owner, FALSE) : TRUE;

  HWND firstTabStop = GetNextDlgTabItem(dialog, nullptr, FALSE);
  const LRESULT focusDefault =
      SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), initParam);
  bool quit = false;
  int quitCode = 0;
  if (!state.ended && !state.destroyed) {
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    if (focusDefault != 0) {
      HWND target = GetNextDlgTabItem(dialog, nullptr, FALSE);
      SetFocus(target != nullptr ? target : dialog);
    } else if (!IsInside(dialog, GetFocus())) {
      SetFocus(dialog);
    }
    UpdateWindow(dialog);
  }
  // What a screen reader tells: the dialog as it opens, then its focus as it moves or changes.
  std::u16string toldFocus;
  if (!state.ended && !state.destroyed) {
    TellDialogOpened(dialog, state.caption);
    TellFocusChange(GetFocus(), toldFocus, false);
  }
  while (!state.ended && !state.destroyed) {
    if (owner != nullptr && !IsWindow(owner)) break;  // the owner went: the dialog goes too
    MSG msg{};
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      quit = true;  // handed on to the outer loop once the dialog is gone
      quitCode = static_cast<int>(msg.wParam);
      break;
    }
    if (!IsDialogMessageW(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (state.destroyed) break;
    HWND focus = GetFocus();
    if (focus != dialog && IsInside(dialog, focus)) state.lastFocus = focus;
    if (!state.ended && IsInside(dialog, focus)) TellFocusChange(focus, toldFocus, true);
  }

  if (owner != nullptr && IsWindow(owner) && !ownerWasDisabled) EnableWindow(owner, TRUE);
  if (!state.destroyed && IsWindow(dialog)) DestroyWindow(dialog);
  Forget(state);
  if (previousFocus != nullptr && IsWindow(previousFocus) && IsWindowEnabled(previousFocus)) {
    SetFocus(previousFocus);
  } else if (owner != nullptr && IsWindow(owner) && IsWindowEnabled(owner)) {
    SetFocus(owner);
  }
  if (quit) PostQuitMessage(quitCode);
  return state.ended ? state.result : 0;
}

}  // namespace platform::ui::dialogs

using platform::ui::dialogs::DialogFor;
using platform::ui::dialogs::DialogState;

BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState* state = DialogFor(dialog);
  if (state == nullptr || state->ended) return state != nullptr ? TRUE : FALSE;
  state->ended = true;
  state->result = result;
  ShowWindow(dialog, SW_HIDE);  // gone from the screen at once; destroyed when the loop ends
  // The modal loop looks at the flag after each message; an empty one wakes it at once when
  // EndDialog is called from outside a message (a test answering from the idle hook).
  PostMessageW(dialog, WM_NULL, 0, 0);
  return TRUE;
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* state = static_cast<DialogState*>(create->lpCreateParams);
    if (state != nullptr && state == platform::ui::dialogs::creating) {
      state->hwnd = dialog;
      platform::ui::dialogs::Table()[dialog] = state;
    }
    return 0;
  }
  DialogState* state = DialogFor(dialog);
  if (state == nullptr) return DefWindowProcW(dialog, message, wParam, lParam);
  if (message == WM_DESTROY) {
    if (state->procedure != nullptr) state->procedure(dialog, message, wParam, lParam);
    state = DialogFor(dialog);
    if (state != nullptr) {
      state->destroyed = true;
      if (GetCapture() == dialog) ReleaseCapture();
      platform::ui::dialogs::Forget(*state);
    }
    return DefWindowProcW(dialog, message, wParam, lParam);
  }
  if (state->procedure != nullptr) {
    const INT_PTR handled = state->procedure(dialog, message, wParam, lParam);
    if (handled != 0) {
      if (platform::ui::dialogs::ReturnsItsOwnResult(message)) return handled;
      // Handled: the result is the word the procedure set (0 when it set none, or when it
      // destroyed the dialog on the way).
      return GetWindowLongPtrW(dialog, DWL_MSGRESULT);
    }
    state = DialogFor(dialog);  // the procedure may have destroyed the dialog
    if (state == nullptr) return 0;
  }
  return platform::ui::dialogs::DefaultHandling(*state, message, wParam, lParam);
}
