// The window's class on Windows: the taskbar groups a window by its program, so SDL is told
// nothing.
#include "platform/backend/sdl/sdl_window_class.h"

namespace platform {

std::vector<const char*> SetWindowClassVariables(const char*) { return {}; }

void ClearWindowClassVariables(const std::vector<const char*>&) {}

}  // namespace platform
