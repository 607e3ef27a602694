// The window's class in the browser: a page has none, and the SDL back end does not run there.
#include "platform/device/sdl_window_class.h"

namespace platform {

std::vector<const char*> SetWindowClassVariables(const char*) { return {}; }

void ClearWindowClassVariables(const std::vector<const char*>&) {}

}  // namespace platform
