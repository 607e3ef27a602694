// The desktop window's icon set on Windows: none of its own; Windows scales the one picture SDL
// hands it (the largest) to each size it draws.
#include "platform/backend/sdl/sdl_icon_set.h"

namespace platform {

bool SetHostIconSet(SDL_Window*, const std::vector<Surface>&) { return false; }

}  // namespace platform
