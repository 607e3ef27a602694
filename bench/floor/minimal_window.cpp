// The floor of the start-up and memory measurements: the least an SDL2 program does to show
// the game's screen (a window of its size at the given zoom, one frame presented the way the
// game's back end presents it), then waits for the desktop's close or SIGTERM.
// minimal_window [--zoom N] [--frames N]
#include <SDL.h>
#include <time.h>

#include <algorithm>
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

// With --frames N, N more frames 40 ms apart, each a changed screen uploaded and presented,
// and the time each takes reported: the floor of the game's pen-to-frame latency.
void TimeFrames(SDL_Renderer* renderer, SDL_Texture* texture, std::vector<Uint32>& screen,
                const SDL_Rect& target, int frames) {
  for (int i = 0; i < frames; ++i) {
    SDL_Delay(40);
    std::fill(screen.begin(), screen.end(), (i % 2) == 0 ? 0xFF008000u : 0xFF007F00u);
    const long long begin = MonotonicMicroseconds();
    SDL_UpdateTexture(texture, nullptr, screen.data(), kWidth * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
    Report("frame-us", MonotonicMicroseconds() - begin);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int zoom = 1;
  int frames = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--zoom") == 0) zoom = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);
  }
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
  SDL_Texture* texture = renderer != nullptr
                             ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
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
  TimeFrames(renderer, texture, screen, target, frames);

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
