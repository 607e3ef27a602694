// The screen drawn at its placement: blocks at whole zooms, "sharp bilinear" in between.
#include "platform/backend/sdl/sdl_scale.h"

#include <algorithm>

namespace platform {
namespace {

// The whole zoom to enlarge by before filtering: the placement's, within the largest texture
// the renderer takes (0 there: no limit).
int PrescaleZoom(SDL_Renderer* renderer, int screenWidth, int screenHeight, int zoom) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return 1;
  if (info.max_texture_width > 0) zoom = std::min(zoom, info.max_texture_width / screenWidth);
  if (info.max_texture_height > 0) zoom = std::min(zoom, info.max_texture_height / screenHeight);
  return std::max(zoom, 1);
}

// The prescaled texture at width x height, made anew when its size changed; false when the
// renderer cannot draw into one.
bool PrepareTarget(SDL_Renderer* renderer, PrescaledScreen& prescaled, int width, int height) {
  if (prescaled.texture != nullptr && prescaled.width == width && prescaled.height == height) {
    return true;
  }
  ReleasePrescaled(prescaled);
  if (SDL_RenderTargetSupported(renderer) != SDL_TRUE) return false;
  prescaled.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height);
  if (prescaled.texture == nullptr) return false;
  SDL_SetTextureScaleMode(prescaled.texture, SDL_ScaleModeLinear);
  prescaled.width = width;
  prescaled.height = height;
  return true;
}

}  // namespace

void DrawScreen(SDL_Renderer* renderer, SDL_Texture* screen, int screenWidth, int screenHeight,
                const ScreenPlacement& placement, Uint8 borderGrey, PrescaledScreen& prescaled) {
  const SDL_Rect picture{placement.left, placement.top, placement.width, placement.height};
  SDL_Texture* source = screen;
  bool filtered = false;
  if (!IsWholeZoom(placement, screenWidth, screenHeight)) {
    // Enlarged as blocks first, before the window is drawn, so that nothing drawn into the
    // window waits across the change of target.
    const int zoom = PrescaleZoom(renderer, screenWidth, screenHeight, placement.zoom);
    if (PrepareTarget(renderer, prescaled, screenWidth * zoom, screenHeight * zoom) &&
        SDL_SetRenderTarget(renderer, prescaled.texture) == 0) {
      SDL_RenderCopy(renderer, screen, nullptr, nullptr);
      SDL_SetRenderTarget(renderer, nullptr);
      source = prescaled.texture;
    } else {
      // No texture to draw into: the screen filtered straight to its size, a little softer.
      SDL_SetTextureScaleMode(screen, SDL_ScaleModeLinear);
      filtered = true;
    }
  }
  SDL_SetRenderDrawColor(renderer, borderGrey, borderGrey, borderGrey, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, source, nullptr, &picture);
  if (filtered) {
    // Drawing is batched: the copy must be done before the screen is back to blocks.
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(screen, SDL_ScaleModeNearest);
  }
}

void ReleasePrescaled(PrescaledScreen& prescaled) {
  if (prescaled.texture != nullptr) SDL_DestroyTexture(prescaled.texture);
  prescaled = PrescaledScreen{};
}

}  // namespace platform
