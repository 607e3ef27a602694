// What every standard control shares: class registration, class names, text, notifications.
#include <algorithm>
#include <cstdint>

#include "platform/core/utf.h"
#include "platform/ui/controls.h"

namespace platform::ui::dialogs {
namespace {

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool SameName(LPCWSTR a, const char16_t* b) {
  for (;; ++a, ++b) {
    if (Lower(*a) != Lower(*b)) return false;
    if (*a == 0) return true;
  }
}

void RegisterOne(const char16_t* name, WNDPROC procedure) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.lpszClassName = name;
  RegisterClassW(&windowClass);  // 0 when it exists already: nothing to do then
}

}  // namespace

void RegisterControlClasses() {
  RegisterOne(kStaticClass, &StaticWndProc);
  RegisterOne(kButtonClass, &ButtonWndProc);
  RegisterOne(kEditClass, &EditWndProc);
}

LPCWSTR StandardClassName(LPCWSTR className) {
  if (className == nullptr) return nullptr;
  if (IS_INTRESOURCE(className)) {
    // The atoms a compiled template uses for the standard classes.
    switch (reinterpret_cast<uintptr_t>(className)) {
      case 0x0080:
        return kButtonClass;
      case 0x0081:
        return kEditClass;
      case 0x0082:
        return kStaticClass;
      default:
        return className;  // a registered class's atom, or none the device knows
    }
  }
  if (SameName(className, kStaticClass)) return kStaticClass;
  if (SameName(className, kButtonClass)) return kButtonClass;
  if (SameName(className, kEditClass)) return kEditClass;
  return className;
}

int CopyTextOut(const std::u16string& text, LPWSTR buffer, int count) {
  if (buffer == nullptr || count <= 0) return 0;
  // Cutting between the halves of a pair would leave a character that is no character.
  const size_t n = CutLength(text, static_cast<size_t>(count - 1));
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
  return static_cast<int>(n);
}

bool HandleTextMessage(HWND hwnd, std::u16string& text, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT& result) {
  switch (message) {
    case WM_SETTEXT: {
      auto* newText = reinterpret_cast<LPCWSTR>(lParam);
      text = newText != nullptr ? newText : u"";
      DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
      InvalidateRect(hwnd, nullptr, FALSE);
      result = TRUE;
      return true;
    }
    case WM_GETTEXT:
      result = CopyTextOut(text, reinterpret_cast<LPWSTR>(lParam),
                           static_cast<int>(std::min<WPARAM>(wParam, INT32_MAX)));
      return true;
    case WM_GETTEXTLENGTH:
      result = static_cast<LRESULT>(text.size());
      return true;
    default:
      return false;
  }
}

bool HandleFontMessage(HWND hwnd, HFONT& font, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT& result) {
  switch (message) {
    case WM_SETFONT:
      font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(static_cast<uintptr_t>(lParam)) != 0) InvalidateRect(hwnd, nullptr, FALSE);
      result = 0;
      return true;
    case WM_GETFONT:
      result = reinterpret_cast<LRESULT>(font);
      return true;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      result = 0;
      return true;
    default:
      return false;
  }
}

void NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (parent == nullptr) return;
  const WORD id = static_cast<WORD>(GetDlgCtrlID(control));
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

}  // namespace platform::ui::dialogs
