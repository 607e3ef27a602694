// Per-window values: styles, id, procedure, user data and extra words; text; controls by id.
#include "platform/internal/window_frame.h"
#include "platform/window/state.h"

namespace {

using platform::wm::Window;

// Reads a value; false for an index the window does not have.
bool ReadWord(const Window& w, int index, LONG_PTR* value) {
  switch (index) {
    case GWL_STYLE:
      *value = static_cast<LONG_PTR>(static_cast<LONG>(w.style));
      return true;
    case GWL_EXSTYLE:
      *value = static_cast<LONG_PTR>(static_cast<LONG>(w.exStyle));
      return true;
    case GWL_ID:
      *value = w.id;
      return true;
    case GWL_USERDATA:
      *value = w.userData;
      return true;
    case GWL_WNDPROC:
      *value = reinterpret_cast<LONG_PTR>(w.procedure);
      return true;
    default:
      break;
  }
  if (index < 0 || index >= w.wordLimit) return false;
  // Each index is a slot of its own: DWL_DLGPROC (4) and DWL_USER (8) hold whole pointers
  // without overlapping, as they would as bytes of 8-byte words.
  auto it = w.words.find(index);
  *value = it == w.words.end() ? 0 : it->second;
  return true;
}

// Writes a value and returns the old one through `old`; false for an unknown index.
bool WriteWord(HWND hwnd, int index, LONG_PTR value, LONG_PTR* old) {
  Window* w = platform::wm::Find(hwnd);
  if (w == nullptr || !ReadWord(*w, index, old)) return false;
  switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      if (index == GWL_STYLE) {
        w->style = static_cast<DWORD>(value);
      } else {
        w->exStyle = static_cast<DWORD>(value);
      }
      const RECT frame = platform::ClientOffsetFor(w->style, w->exStyle);
      if (frame.left != w->frame.left || frame.top != w->frame.top ||
          frame.right != w->frame.right || frame.bottom != w->frame.bottom) {
        w->frame = frame;
        platform::wm::InvalidateWhole(*w, true);
      }
      platform::wm::MarkWindowDirty(*w);
      return true;
    }
    case GWL_ID:
      w->id = value;
      return true;
    case GWL_USERDATA:
      w->userData = value;
      return true;
    case GWL_WNDPROC:
      w->procedure = reinterpret_cast<WNDPROC>(value);
      return true;
    default:
      w->words[index] = value;
      return true;
  }
}

}  // namespace

LONG GetWindowLongW(HWND hwnd, int index) {
  const Window* w = platform::wm::Find(hwnd);
  LONG_PTR value = 0;
  if (w == nullptr || !ReadWord(*w, index, &value)) return 0;
  return static_cast<LONG>(value);
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  // A 32-bit value cannot carry a procedure on this machine: that takes SetWindowLongPtrW.
  if (index == GWL_WNDPROC) return 0;
  LONG_PTR old = 0;
  if (!WriteWord(hwnd, index, value, &old)) return 0;
  return static_cast<LONG>(old);
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  const Window* w = platform::wm::Find(hwnd);
  LONG_PTR value = 0;
  if (w == nullptr || !ReadWord(*w, index, &value)) return 0;
  return value;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  if (index == GWL_WNDPROC && value == 0) return 0;  // a window always has a procedure
  LONG_PTR old = 0;
  if (!WriteWord(hwnd, index, value, &old)) return 0;
  return old;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int count) {
  if (buffer == nullptr || count <= 0 || platform::wm::Find(hwnd) == nullptr) return 0;
  buffer[0] = 0;
  return static_cast<int>(platform::wm::Send(hwnd, WM_GETTEXT, static_cast<WPARAM>(count),
                                             reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
  if (platform::wm::Find(hwnd) == nullptr) return 0;
  return static_cast<int>(platform::wm::Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (platform::wm::Find(hwnd) == nullptr) return FALSE;
  return platform::wm::Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE
                                                                                      : FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
  const Window* w = platform::wm::Find(dialog);
  if (w == nullptr) return nullptr;
  for (HWND c : w->children) {
    const Window* child = platform::wm::Find(c);
    if (child != nullptr && static_cast<int>(child->id) == id) return c;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  const Window* w = platform::wm::Find(hwnd);
  return w != nullptr && w->parent != nullptr ? static_cast<int>(w->id) : 0;
}
