// Window classes of the running device: lookup by name or atom.
#pragma once

#include <string>
#include <string_view>

#include "platform/window/state.h"

namespace platform::wm {

// A class name folded for comparison (class names do not depend on case).
std::u16string FoldClassName(std::u16string_view name);

// The class `name` (a string or an atom) registered for `instance`, else for any module;
// nullptr when there is none.
WindowClass* FindClass(WindowSystem& device, LPCWSTR name, HINSTANCE instance);

}  // namespace platform::wm
