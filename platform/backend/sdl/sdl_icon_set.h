// The host's own way of offering the desktop window every size of its icon at once.
#pragma once

#include <vector>

#include "platform/internal/surface.h"

struct SDL_Window;

namespace platform {

// Offers `window` every picture of `set` (smallest first) as its icon, where the host's
// desktop takes several; false when it takes only the one picture SDL sets.
bool SetHostIconSet(SDL_Window* window, const std::vector<Surface>& set);

}  // namespace platform
