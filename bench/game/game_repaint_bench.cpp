// The game's own painting on the headless device, in display mode 0 (640 by 480): a repaint
// of the whole window and of one cell (InvalidateRect and UpdateWindow, so OnPaint composes
// off screen and copies to the window), against a plain copy of a screen's pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/engine.h"
#include "platform/internal/surface.h"
#include "platform/window.h"
#include "shell/app_globals.h"
#include "tests/shell/game_fixture.h"

namespace {

// A board as one is mid-game: every third cell holds a piece.
game_test::GameOptions HalfFullBoard() {
  game_test::GameOptions options;
  GameState record = game_test::EmptyBoardRecord();
  for (int i = 0; i < BOARD_SIZE * BOARD_SIZE; i += 3) {
    record.cells[i].piece = static_cast<int32_t>(1 + i % 7);
  }
  options.savedRecord = record;
  options.randomValues = {7, 3, 5, 11, 13};
  return options;
}

void RunRepaints(benchmark::State& bench, bool wholeWindow) {
  game_test::GameSession session(HalfFullBoard());
  session.RunFor(2000);  // the start-up's grow animation is over
  HWND window = session.Window();
  const BoardCell& cell = CellAt(session.Record(), 4, 4);
  const RECT inner{cell.rect.left + 1, cell.rect.top + 1, cell.rect.right - 1,
                   cell.rect.bottom - 1};
  for (auto _ : bench) {
    InvalidateRect(window, wholeWindow ? nullptr : &inner, FALSE);
    UpdateWindow(window);
  }
}

void BM_GameFullRepaint(benchmark::State& bench) { RunRepaints(bench, true); }
BENCHMARK(BM_GameFullRepaint)->Unit(benchmark::kMicrosecond);

void BM_GameOneCellRepaint(benchmark::State& bench) { RunRepaints(bench, false); }
BENCHMARK(BM_GameOneCellRepaint)->Unit(benchmark::kMicrosecond);

// The floor of a full repaint: one 640 by 480 screen of 32-bit pixels copied as it is, both
// on 64-byte boundaries as the device's pictures are (see platform/internal/surface.h).
void BM_ScreenCopy(benchmark::State& bench) {
  platform::PixelVector from(640 * 480, 0xFF007F00u);
  platform::PixelVector to(from.size());
  for (auto _ : bench) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScreenCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
