// The game's whole frame on the headless device: the paint, the composition of the screen and
// what the SDL back end hands its streaming texture (the part that changed, uploaded through SDL's
// software renderer, which needs no display), with one display refresh passing per frame, at
// three screen sizes, each beside a plain copy of a screen of that size.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/game/game_bench.h"
#include "engine/engine.h"
#include "platform/backend/sdl/frame_upload.h"
#include "platform/window.h"
#include "tests/support/game_fixture.h"

namespace {

struct ScreenSize {
  int32_t width;
  int32_t height;
};
// 320 by 240 shows display mode 1 (small cells); the other two mode 0.
constexpr ScreenSize kSizes[] = {{320, 240}, {640, 480}, {1280, 960}};
// One refresh of the headless device's 60 Hz, rounded up: each frame is composed.
constexpr uint64_t kRefreshMs = 17;

// The texture the SDL back end uploads into, on SDL's software renderer.
class Texture {
 public:
  Texture(int32_t width, int32_t height) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
    texture_ = renderer_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, width, height)
                         : nullptr;
  }
  ~Texture() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
  }
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  bool Ready() const { return texture_ != nullptr; }

  // What SdlBackend::Present does with a frame: the part that changed into the texture.
  void Upload(const platform::Surface& screen, const RECT& changed) {
    const RECT area = platform::UploadArea(screen, changed, uploads_ == 0);
    if (platform::IsRectEmptyish(area)) return;
    const SDL_Rect rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
    SDL_UpdateTexture(texture_, &rect, screen.Row(area.top) + area.left, screen.width * 4);
    ++uploads_;
  }
  int Uploads() const { return uploads_; }

 private:
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int uploads_ = 0;
};

// A board as one is mid-game, on a screen of `size`.
game_test::GameOptions HalfFullBoard(const ScreenSize& size) {
  game_test::GameOptions options = game_bench::HalfFullBoard();
  options.config.screenWidth = size.width;
  options.config.screenHeight = size.height;
  return options;
}

// Each frame shows a change, as a frame does in play: a full repaint turns every piece to the
// next colour (as a new board would change them all), a one-cell repaint selects or drops the
// piece of cell (4, 4), as a tap does.
void RunFrames(benchmark::State& bench, bool wholeWindow) {
  const ScreenSize size = kSizes[bench.range(0)];
  game_test::GameSession session(HalfFullBoard(size));
  session.RunFor(2000);  // the start-up's grow animation is over
  Texture texture(size.width, size.height);
  if (!texture.Ready()) {
    bench.SkipWithError(SDL_GetError());
    return;
  }
  session.Device().SetPresentHook(
      [&texture](const platform::Surface& s, const RECT& changed) { texture.Upload(s, changed); });
  HWND window = session.Window();
  GameState& record = session.Record();
  const BoardCell& cell = CellAt(record, 4, 4);
  const RECT inner{cell.rect.left + 1, cell.rect.top + 1, cell.rect.right - 1,
                   cell.rect.bottom - 1};
  const int presentsBefore = session.Device().PresentCount();
  for (auto _ : bench) {
    if (wholeWindow) {
      for (BoardCell& each : record.cells) {
        if (each.piece >= 1 && each.piece <= 7) each.piece = each.piece % 7 + 1;
      }
    } else {
      record.selectionActive = record.selectionActive != 0 ? 0 : 1;
      record.selectedColumn = 4;
      record.selectedRow = 4;
    }
    session.Device().Advance(kRefreshMs);
    InvalidateRect(window, wholeWindow ? nullptr : &inner, FALSE);
    UpdateWindow(window);
  }
  const int frames = session.Device().PresentCount() - presentsBefore;
  bench.counters["frames_per_iteration"] =
      static_cast<double>(frames) / static_cast<double>(bench.iterations());
  bench.counters["uploads_per_iteration"] =
      static_cast<double>(texture.Uploads()) / static_cast<double>(bench.iterations());
  session.Device().SetPresentHook(nullptr);
  record.selectionActive = 0;
}

void BM_FrameFullRepaint(benchmark::State& bench) { RunFrames(bench, true); }
BENCHMARK(BM_FrameFullRepaint)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_FrameOneCellRepaint(benchmark::State& bench) { RunFrames(bench, false); }
BENCHMARK(BM_FrameOneCellRepaint)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The floor: one screen of the same size copied as it is.
void BM_FrameScreenCopy(benchmark::State& bench) {
  const ScreenSize size = kSizes[bench.range(0)];
  game_bench::CopyScreens(bench, static_cast<size_t>(size.width) * size.height);
}
BENCHMARK(BM_FrameScreenCopy)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
