// A dialog's controls by id: their text, their messages and their check marks.
#include "platform/dialogs.h"

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) return FALSE;
  SendMessageW(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : u""));
  return TRUE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int count) {
  if (buffer == nullptr || count <= 0) return 0;
  buffer[0] = 0;
  HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) return 0;
  const LRESULT copied =
      SendMessageW(item, WM_GETTEXT, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buffer));
  if (copied < 0 || copied >= count) {
    buffer[count - 1] = 0;  // a window that claims more than fits is held to the buffer
    return copied < 0 ? 0 : static_cast<UINT>(count - 1);
  }
  return static_cast<UINT>(copied);
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item != nullptr ? SendMessageW(item, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) return FALSE;
  SendMessageW(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0));
}
