// Drawing the device's screen at its placement in the window: whole zooms as blocks, any other
// size the "sharp bilinear" way.
#pragma once

#include <SDL.h>

#include "platform/backend/sdl/desktop_geometry.h"

namespace platform {

// The screen enlarged by a whole zoom as blocks, kept between presents and drawn again into at
// each one; filtered from there to the picture's final size.
struct PrescaledScreen {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Draws the window: the border in RGB borderGrey x 3 and `screen` (screenWidth x screenHeight,
// a texture scaled as blocks) at `placement`. At a whole zoom it is copied as blocks, exactly. At
// any other size it is first enlarged as blocks by the placement's whole zoom (at most what the
// renderer's textures hold) into `prescaled`, then filtered linearly to the picture's size: no blur
// at whole zooms and no uneven pixels in between. Without render targets the screen itself is
// filtered.
void DrawScreen(SDL_Renderer* renderer, SDL_Texture* screen, int screenWidth, int screenHeight,
                const ScreenPlacement& placement, Uint8 borderGrey, PrescaledScreen& prescaled);

// Releases the prescaled texture (the renderer still exists).
void ReleasePrescaled(PrescaledScreen& prescaled);

}  // namespace platform
