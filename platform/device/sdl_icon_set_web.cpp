// The desktop window's icon set on the web: none of its own; the page takes its icons from its manifest and its links, not from the window.
#include "platform/device/sdl_icon_set.h"

namespace platform {

bool SetHostIconSet(SDL_Window*, const std::vector<Surface>&) { return false; }

}  // namespace platform
