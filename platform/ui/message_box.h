// The device's message box window, installed as the handler behind MessageBoxW.
#pragma once

#include "platform/types.h"

namespace platform::ui {

// A modal box centred on the screen with `caption`, `text` wrapped to fit and the push
// buttons of `type` (MB_OK: "OK"; MB_OKCANCEL: "OK", "Cancel"; MB_YESNO: "Yes", "No"; any
// other type: "OK"). Enter chooses the focused button (at first the first one); Escape and a
// box that goes away unanswered give Cancel, else No, else OK. With an owner, the owner
// takes no input while it is open; with none, no window is disabled. Returns IDOK, IDCANCEL,
// IDYES or IDNO; 0 when the box cannot be made (its caption and text then go to standard
// error). A platform::MessageBoxHandler.
int ShowMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

}  // namespace platform::ui
