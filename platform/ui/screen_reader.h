// What the device's own windows tell a screen reader's user, for every program alike: a menu
// title or item as it is highlighted, a dialog or message box as it opens, the focused control.
#pragma once

#include <string>

#include "platform/types.h"
#include "platform/ui/menu.h"

namespace platform::ui {

// A highlighted title of the menu bar: its text without the `&` and that it opens a menu.
void TellMenuTitle(const MenuPopup& popup);
// A highlighted item: its text without the `&`, its shortcut, and "unavailable" when greyed;
// it follows the title told just before when `afterTitle` is set.
void TellMenuItem(const MenuItem& item, bool afterTitle);

// The control as a screen reader names it: its text without the `&`, its kind and state
// ("Sound effects, check box, checked"; "OK, button"; "Pen, edit"); empty for a control that
// takes no focus (a static text, an icon).
std::u16string DescribeControl(HWND control);

// A dialog or message box that has just opened: its caption, its texts and its buttons, then
// the control with the focus, after it.
void TellDialogOpened(HWND dialog, const std::u16string& caption);

// The focused control of a running dialog, when it or its state differs from `told` (what was
// told of it last), cutting off what is spoken with `interrupt`; `told` becomes what it is now.
void TellFocusChange(HWND focus, std::u16string& told, bool interrupt);

}  // namespace platform::ui
