// The device's message box: caption, wrapped text and push buttons, run as a modal dialog.
#include "platform/ui/message_box.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/utf.h"

#include "platform/internal/window_tree.h"
#include "platform/message_box.h"
#include "platform/ui/box_words.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_draw.h"
#include "platform/ui/dialog_internal.h"
#include "platform/ui/look.h"

namespace platform::ui {
namespace {

using dialogs::DialogState;

struct BoxButton {
  int id;
  const char16_t* label;
};

constexpr int kMargin = 10;  // around the text and below the buttons
constexpr int kButtonGap = 8;
constexpr int kMinButtonWidth = 64;
constexpr int kMinClientWidth = 120;

// The buttons of a box of `type`, labelled in the thread's UI language.
std::vector<BoxButton> ButtonsOf(UINT type) {
  const auto word = [](BoxWord w) { return BoxWordIn(w, LANG_NEUTRAL); };
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{IDOK, word(BoxWord::Ok)}, {IDCANCEL, word(BoxWord::Cancel)}};
    case MB_YESNO:
      return {{IDYES, word(BoxWord::Yes)}, {IDNO, word(BoxWord::No)}};
    default:
      return {{IDOK, word(BoxWord::Ok)}};  // MB_OK, and any kind this device does not offer
  }
}

// The answer of Escape, of the close request and of a box that goes away unanswered.
int EscapeAnswer(HWND box) {
  if (GetDlgItem(box, IDCANCEL) != nullptr) return IDCANCEL;
  if (GetDlgItem(box, IDNO) != nullptr) return IDNO;
  return IDOK;
}

INT_PTR MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;  // the focus goes to the first button
  if (message != WM_COMMAND) return FALSE;
  int id = LOWORD(wParam);
  if (id == IDCANCEL) id = EscapeAnswer(box);
  if (GetDlgItem(box, id) == nullptr) return FALSE;
  EndDialog(box, id);
  return TRUE;
}

// A box that cannot be drawn (no usable font, no device): the message still reaches a person,
// and the answer is the failure value, never a Yes nobody gave.
int Unshown(LPCWSTR text, LPCWSTR caption) {
  const std::string line = Utf16ToUtf8Lossy(DeviceString(caption != nullptr ? caption : u"Error")) +
                           ": " + Utf16ToUtf8Lossy(DeviceString(text)) + "\n";
  std::fputs(line.c_str(), stderr);
  return 0;
}

}  // namespace

int ShowMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  namespace d = dialogs;
  // A box that cannot find its owner is still shown: the message matters more.
  if (owner != nullptr && !IsWindow(owner)) owner = nullptr;
  owner = platform::TopLevelOf(owner);
  d::RegisterDialogClasses();
  const std::vector<BoxButton> buttons = ButtonsOf(type);

  DialogState state;
  state.font = d::CreateUiFont(kUiFontHeight, false);
  state.captionFont = d::CreateUiFont(kUiFontHeight, true);
  if (state.font == nullptr || state.captionFont == nullptr) return Unshown(text, caption);
  state.caption = caption != nullptr ? caption : u"Error";
  state.defaultId = buttons.front().id;
  if (text == nullptr) text = u"";

  // Measure: the text wraps at two thirds of the screen; the box fits text, buttons, caption.
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const int maxText = std::max(kMinClientWidth, screenWidth * 2 / 3 - 2 * kMargin);
  SIZE textSize = d::MeasureLabel(state.font, text, maxText);
  textSize.cx = std::min<LONG>(textSize.cx, maxText);
  int buttonWidth = kMinButtonWidth;
  for (const BoxButton& b : buttons) {
    buttonWidth = std::max<int>(buttonWidth, d::MeasureLabel(state.font, b.label, 0).cx + 16);
  }
  const int count = static_cast<int>(buttons.size());
  const int rowWidth = count * buttonWidth + (count - 1) * kButtonGap;
  const int captionWidth = d::MeasureLabel(state.captionFont, state.caption.c_str(), 0).cx + 8;
  const int clientWidth = std::max({kMinClientWidth, static_cast<int>(textSize.cx) + 2 * kMargin,
                                    rowWidth + 2 * kMargin, captionWidth});
  constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  // An unowned box must not vanish behind the window the player taps next.
  const DWORD exStyle = d::SetUpFrame(state, kStyle, owner == nullptr ? WS_EX_TOPMOST : 0);
  const RECT& frame = state.frame;
  const int width = std::min<int>(clientWidth + frame.left + frame.right, screenWidth);
  const int fullHeight = static_cast<int>(frame.top + frame.bottom) + kMargin +
                         static_cast<int>(textSize.cy) + kMargin + kButtonHeight + kMargin;
  const int height = std::min(fullHeight, screenHeight);
  const int textHeight = std::max(0, static_cast<int>(textSize.cy) - (fullHeight - height));
  const int innerWidth = width - frame.left - frame.right;
  const int innerHeight = height - frame.top - frame.bottom;

  d::DialogWindowPlan plan;
  plan.style = kStyle;
  plan.exStyle = exStyle;
  const int x = (screenWidth - width) / 2;
  const int y = (screenHeight - height) / 2;
  plan.window = RECT{x, y, x + width, y + height};
  plan.owner = owner;
  if (!d::CreateDialogWindow(state, plan)) return Unshown(text, caption);

  const int textLeft = (innerWidth - static_cast<int>(textSize.cx)) / 2;
  const RECT textBox{textLeft, kMargin, textLeft + textSize.cx, kMargin + textHeight};
  bool made = d::CreateDialogControl(state, d::kStaticClass, -1, text,
                                     WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, textBox) != nullptr;
  const int buttonTop = innerHeight - kMargin - kButtonHeight;
  int buttonLeft = (innerWidth - rowWidth) / 2;
  for (size_t i = 0; i < buttons.size() && made; ++i) {
    const DWORD kind = i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    const RECT box{buttonLeft, buttonTop, buttonLeft + buttonWidth, buttonTop + kButtonHeight};
    made = d::CreateDialogControl(state, d::kButtonClass, buttons[i].id, buttons[i].label,
                                  WS_VISIBLE | WS_TABSTOP | kind, 0, box) != nullptr;
    buttonLeft += buttonWidth + kButtonGap;
  }
  if (!made) {
    DestroyWindow(state.hwnd);
    return Unshown(text, caption);
  }
  state.procedure = &MessageBoxProc;
  const auto answer = static_cast<int>(d::RunModalDialog(state, owner, 0));
  if (answer != 0) return answer;
  // Gone without an answer (its owner destroyed, the program quitting): as if Escape.
  for (const BoxButton& b : buttons) {
    if (b.id == IDCANCEL) return IDCANCEL;
  }
  return buttons.size() > 1 ? IDNO : IDOK;
}

}  // namespace platform::ui
