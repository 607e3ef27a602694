// The floor of the page's start-up: the least an SDL2 program does in a browser page to show
// the game's screen (SDL's video, a window, a renderer and a streaming texture of the screen's
// size, one frame presented), built as the game is (emcc, ASYNCIFY, SDL2 from Debian's source).
// Its page learns the moment of that frame as window.dravikFirstFrame, as the game's page does.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "minimal_page: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer != nullptr
                             ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                             : nullptr;
  if (texture == nullptr) {
    std::fprintf(stderr, "minimal_page: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<Uint32> screen(static_cast<size_t>(kWidth * kHeight), 0xFF007F00u);
  SDL_UpdateTexture(texture, nullptr, screen.data(), kWidth * 4);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  EM_ASM({ window.dravikFirstFrame = performance.now(); });
  // The page stays as it is: the runtime lives on after main returns.
  return 0;
}
