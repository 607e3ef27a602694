// Questions about the window tree for the device's own controls (dialogs, bars, menus).
#pragma once

#include <string>

#include "platform/types.h"

namespace platform {

// The top-level window that holds `hwnd` (itself when it is top-level); nullptr when invalid.
HWND TopLevelOf(HWND hwnd);

// Whether `hwnd` is `ancestor` or lies inside it (through parents, not owners).
bool IsWithin(HWND ancestor, HWND hwnd);

// Whether pen and key input may reach `hwnd`: it and every parent are enabled.
bool TakesInput(HWND hwnd);

// The class name `hwnd` was created with, as registered; "" when invalid.
std::u16string WindowClassName(HWND hwnd);

}  // namespace platform
