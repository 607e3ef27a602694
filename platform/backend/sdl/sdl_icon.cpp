// The desktop window's icon: every size of the icon set at once where the host takes several
// (sdl_icon_set_<host>.cpp), else the largest, which the desktop scales.
#include <vector>

#include "platform/backend/sdl/desktop_icon.h"
#include "platform/backend/sdl/sdl_icon_set.h"
#include "platform/backend/sdl/sdl_window.h"

namespace platform {

void SdlBackend::SetIcon(const Surface& icon) {
  if (Lost() || icon.width <= 0 || icon.height <= 0) return;
  const std::vector<Surface> set = WindowIconSet(icon, DesktopIconPictures());
  if (SetHostIconSet(window_, set)) return;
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
