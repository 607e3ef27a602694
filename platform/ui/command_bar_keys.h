// The window manager's hook into the command bar: keys that open a window's menu, and the
// cancel that closes it.
#pragma once

#include "platform/types.h"

namespace platform::ui {

// DefWindowProcW calls this first with every message it gets: Alt with a mnemonic, Alt pressed
// and let go alone, and F10 open the menu of the command bar among the window's children (or
// its parent's, for a child window). `handled` says whether the message was taken; the result
// is then the message's result. Messages other than keys come back untouched at once.
LRESULT CommandBarDefaultKey(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

// DefWindowProcW calls this with WM_CANCELMODE: a menu open on the command bar of `hwnd`
// (found as above) closes at once, choosing nothing, and gives the pen and the keys back.
void CommandBarCancelMenu(HWND hwnd);

}  // namespace platform::ui
