// For tests on Linux: the X11 window under the SDL back end's window.
#include <SDL_syswm.h>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/sdl_window.h"
#include "tests/support/sdl_test_hooks.h"

namespace platform {

unsigned long SdlX11Window(Backend& backend) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  if (sdl == nullptr) return 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(sdl->window(), &info) != SDL_TRUE) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return info.info.x11.window;
#endif
  return 0;
}

}  // namespace platform
