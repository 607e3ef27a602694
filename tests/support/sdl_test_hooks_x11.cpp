// For tests on Linux: the X11 window under the SDL back end's window, and a request on its
// connection that the X server refuses.
#include <SDL_syswm.h>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/sdl_window.h"
#include "tests/support/sdl_test_hooks.h"

namespace platform {

// Gets at the X11 side of the SDL window through SDL_GetWindowWMInfo, which fills in the native
// handles for the video driver in use. One function hands out the window id; the other uses the
// same display connection to provoke an X error. Where SDL is built without X11, or runs on
// another driver, they return 0 and false.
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

bool AskSdlDisplayOfAWindowGone(Backend& backend) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  if (sdl == nullptr) return false;
  SDL_SysWMinfo info;
  // SDL reads the version from the structure to know which layout the caller was compiled with, so
  // it must be set before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(sdl->window(), &info) != SDL_TRUE) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem != SDL_SYSWM_X11) return false;
  // From the X library SDL has loaded, as the device takes its own.
  void* library = SDL_LoadObject("libX11.so.6");
  if (library == nullptr) return false;
  using Create = Window (*)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                            unsigned long);
  using Destroy = int (*)(Display*, Window);
  using Translate = Bool (*)(Display*, Window, Window, int, int, int*, int*, Window*);
  using Root = Window (*)(Display*);
  using Sync = int (*)(Display*, Bool);
  auto create = reinterpret_cast<Create>(SDL_LoadFunction(library, "XCreateSimpleWindow"));
  auto destroy = reinterpret_cast<Destroy>(SDL_LoadFunction(library, "XDestroyWindow"));
  auto translate = reinterpret_cast<Translate>(SDL_LoadFunction(library, "XTranslateCoordinates"));
  auto root = reinterpret_cast<Root>(SDL_LoadFunction(library, "XDefaultRootWindow"));
  auto sync = reinterpret_cast<Sync>(SDL_LoadFunction(library, "XSync"));
  // All five functions are needed, so nothing is sent to the server unless every one was found.
  if (create == nullptr || destroy == nullptr || translate == nullptr || root == nullptr ||
      sync == nullptr) {
    return false;
  }
  Display* display = info.info.x11.display;
  const Window top = root(display);
  // A 1 by 1 child of the root window, never mapped, so nothing appears on the screen.
  const Window gone = create(display, top, 0, 0, 1, 1, 0, 0, 0);
  destroy(display, gone);
  // Xlib buffers requests; XSync sends them and waits until the server has handled them, so the id
  // is certainly stale below. False keeps the events already queued for SDL.
  sync(display, False);
  int x = 0;
  int y = 0;
  Window child = 0;
  // This request waits for a reply, so the error arrives during the call. Xlib's default error
  // handler ends the process, so reaching the return shows that another handler took the error.
  translate(display, gone, top, 0, 0, &x, &y, &child);
  return true;
#else
  return false;
#endif
}

}  // namespace platform
