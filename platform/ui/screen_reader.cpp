// The device's screen reader: the words it tells of menus, dialogs, message boxes and controls.
#include "platform/ui/screen_reader.h"

#include "platform/accessibility.h"
#include "platform/dialogs.h"
#include "platform/ui/controls.h"
#include "platform/window.h"

namespace platform::ui {
namespace {

void Say(const std::u16string& text, bool interrupt) {
  NotifyAnnouncementW(nullptr, text.c_str(), interrupt ? ANNOUNCE_INTERRUPT : ANNOUNCE_QUEUE);
}

std::u16string WindowText(HWND hwnd) {
  WCHAR text[512] = {};
  GetWindowTextW(hwnd, text, 512);
  return text;
}

// A control's text as shown: its `&` marks taken out.
std::u16string ShownText(HWND hwnd) { return ParseMnemonic(WindowText(hwnd).c_str()).shown; }

enum class Kind { Other, Static, Button, Edit };

Kind KindOf(HWND hwnd) {
  const auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWL_WNDPROC));
  if (procedure == &dialogs::ButtonWndProc) return Kind::Button;
  if (procedure == &dialogs::EditWndProc) return Kind::Edit;
  if (procedure == &dialogs::StaticWndProc) return Kind::Static;
  return Kind::Other;
}

DWORD ButtonType(HWND hwnd) {
  return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

bool IsCheckBox(HWND hwnd) {
  const DWORD type = ButtonType(hwnd);
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

}  // namespace

void TellMenuTitle(const MenuPopup& popup) { Say(popup.title.shown + u", opens a menu", true); }

void TellMenuItem(const MenuItem& item, bool afterTitle) {
  if (item.separator) return;
  std::u16string text = item.text.shown;
  if (!item.shortcut.empty()) text += u", " + item.shortcut;
  if ((item.flags & MF_GRAYED) != 0) text += u", unavailable";
  Say(text, !afterTitle);
}

std::u16string DescribeControl(HWND control) {
  if (control == nullptr || !IsWindow(control)) return u"";
  switch (KindOf(control)) {
    case Kind::Button:
      if (IsCheckBox(control)) {
        const bool checked = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
        return ShownText(control) +
               (checked ? u", check box, checked" : u", check box, not checked");
      }
      return ShownText(control) + u", button";
    case Kind::Edit: {
      const std::u16string text = WindowText(control);
      return (text.empty() ? std::u16string(u"blank") : text) + u", edit";
    }
    case Kind::Static:
    case Kind::Other:
      return u"";
  }
  return u"";
}

void TellDialogOpened(HWND dialog, const std::u16string& caption) {
  std::u16string texts;
  std::u16string buttons;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    const Kind kind = KindOf(child);
    if (kind == Kind::Static) {
      const DWORD style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
      const std::u16string text = ShownText(child);
      if ((style & SS_TYPEMASK) != SS_ICON && !text.empty()) {
        texts += (texts.empty() ? u": " : u" ") + text;
      }
    } else if (kind == Kind::Button && !IsCheckBox(child)) {
      buttons += (buttons.empty() ? u" Buttons: " : u", ") + ShownText(child);
    }
  }
  Say(caption + u", dialog" + texts + buttons, true);
}

void TellFocusChange(HWND focus, std::u16string& told, bool interrupt) {
  const std::u16string now = DescribeControl(focus);
  if (now == told) return;
  told = now;
  if (!now.empty()) Say(now, interrupt);
}

}  // namespace platform::ui
