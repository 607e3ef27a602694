// The window's class on Linux: X11's WM_CLASS and Wayland's application id.
#include <cstdlib>

#include "platform/backend/sdl/sdl_window_class.h"

namespace platform {

// SDL 2.26 takes the window's class and application id only from these variables.
std::vector<const char*> SetWindowClassVariables(const char* applicationId) {
  std::vector<const char*> set;
  for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
    if (std::getenv(name) == nullptr && setenv(name, applicationId, 0) == 0) set.push_back(name);
  }
  return set;
}

void ClearWindowClassVariables(const std::vector<const char*>& names) {
  for (const char* name : names) unsetenv(name);
}

}  // namespace platform
