// The floor of the start-up and memory measurements: the least an SDL2 program does to show
// the game's screen (a window of its size at the given zoom, one frame presented the way the
// game's back end presents it), then waits for the desktop's close or SIGTERM.
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

long long MonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000LL + now.tv_nsec / 1000;
}

// The moment of the first frame, in the game's trace format, to the file DRAVIK_TRACE names.
void Report(const char* what, long long microseconds) {
  const char* path = std::getenv("DRAVIK_TRACE");
  std::FILE* file = path != nullptr ? std::fopen(path, "a") : nullptr;
  if (file == nullptr) return;
  std::fprintf(file, "%s %lld\n", what, microseconds);
  std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
  int zoom = 1;
  if (argc == 3 && std::strcmp(argv[1], "--zoom") == 0) zoom = std::atoi(argv[2]);
  if (zoom < 1) zoom = 1;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
    return 1;
  }
  // As the game's back end: hidden until its first frame, the renderer SDL prefers, and a
  // streaming texture of the screen's size scaled up by the zoom.
  SDL_Window* window = SDL_CreateWindow("Floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth * zoom, kHeight * zoom, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture =
      renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                          : nullptr;
  if (texture == nullptr) {
    std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<Uint32> screen(static_cast<size_t>(kWidth * kHeight), 0xFF007F00u);
  SDL_UpdateTexture(texture, nullptr, screen.data(), kWidth * 4);
  SDL_ShowWindow(window);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_Rect target{0, 0, kWidth * zoom, kHeight * zoom};
  SDL_RenderCopy(renderer, texture, nullptr, &target);
  SDL_RenderPresent(renderer);
  Report("present", MonotonicMicroseconds());

  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0) Report("refresh-hz", mode.refresh_rate);

  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_QUIT) break;
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
