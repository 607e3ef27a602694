// The desktop window's icon set on Linux: on X11 every size at once (_NET_WM_ICON), so the
// desktop picks the one it draws.
#include <SDL_loadso.h>
#include <SDL_syswm.h>

#include <vector>

#include "platform/backend/sdl/sdl_icon_set.h"

namespace platform {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The X library's calls, taken from the copy SDL's X11 driver has loaded, so that the game
// needs no X library of its own at build time or where it runs without X11.
struct XCalls {
  decltype(&XInternAtom) internAtom = nullptr;
  decltype(&XChangeProperty) changeProperty = nullptr;
  decltype(&XFlush) flush = nullptr;
};

const XCalls* X11Calls() {
  static const XCalls calls = [] {
    XCalls found;
    void* library = SDL_LoadObject("libX11.so.6");
    if (library == nullptr) return found;
    found.internAtom =
        reinterpret_cast<decltype(&XInternAtom)>(SDL_LoadFunction(library, "XInternAtom"));
    found.changeProperty =
        reinterpret_cast<decltype(&XChangeProperty)>(SDL_LoadFunction(library, "XChangeProperty"));
    found.flush = reinterpret_cast<decltype(&XFlush)>(SDL_LoadFunction(library, "XFlush"));
    // Kept loaded for the run, as SDL keeps its own.
    return found;
  }();
  const bool complete =
      calls.internAtom != nullptr && calls.changeProperty != nullptr && calls.flush != nullptr;
  return complete ? &calls : nullptr;
}

// Sets _NET_WM_ICON to every picture of `set`: width, height and the 0xAARRGGBB pixels of each,
// one CARDINAL a value (a `long` each on the client side, whatever its width). False when the
// window is not on X11.
}  // namespace

bool SetHostIconSet(SDL_Window* window, const std::vector<Surface>& set) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  const XCalls* x = X11Calls();
  if (x == nullptr) return false;
  std::vector<long> values;
  for (const Surface& picture : set) {
    values.push_back(picture.width);
    values.push_back(picture.height);
    for (uint32_t pixel : picture.pixels) values.push_back(static_cast<long>(pixel));
  }
  Display* display = info.info.x11.display;
  const Atom icon = x->internAtom(display, "_NET_WM_ICON", False);
  const Atom cardinal = x->internAtom(display, "CARDINAL", False);
  x->changeProperty(display, info.info.x11.window, icon, cardinal, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
  x->flush(display);
  return true;
}
#else
}  // namespace

bool SetHostIconSet(SDL_Window*, const std::vector<Surface>&) { return false; }
#endif

}  // namespace platform
