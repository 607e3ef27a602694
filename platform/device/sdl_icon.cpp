// The desktop window's icon: on X11 every size of the icon set at once (_NET_WM_ICON), so the
// desktop picks the one it draws; elsewhere the largest, which the desktop scales.
#include <SDL_syswm.h>

#include <vector>

#include "platform/device/desktop_icon.h"
#include "platform/device/sdl_window.h"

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
    found.internAtom = reinterpret_cast<decltype(&XInternAtom)>(
        SDL_LoadFunction(library, "XInternAtom"));
    found.changeProperty = reinterpret_cast<decltype(&XChangeProperty)>(
        SDL_LoadFunction(library, "XChangeProperty"));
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
bool SetX11Icons(SDL_Window* window, const std::vector<Surface>& set) {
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
bool SetX11Icons(SDL_Window*, const std::vector<Surface>&) { return false; }
#endif

}  // namespace

void SdlBackend::SetIcon(const Surface& icon) {
  if (Lost() || icon.width <= 0 || icon.height <= 0) return;
  const std::vector<Surface> set = WindowIconSet(icon, DesktopIconPictures());
  if (SetX11Icons(window_, set)) return;
  // SDL takes one picture: the largest, which the desktop scales down to the sizes it draws.
  const Surface& largest = set.back();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(largest.pixels.data()), largest.width, largest.height, 32,
      largest.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

}  // namespace platform
