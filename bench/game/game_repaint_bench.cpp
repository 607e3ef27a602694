// The game's own painting on the headless device, in display mode 0 (640 by 480): a repaint
// of the whole window and of one cell (InvalidateRect and UpdateWindow, so OnPaint composes
// off screen and copies to the window), against a plain copy of a screen's pixels.
#include <benchmark/benchmark.h>

#include "bench/game/game_bench.h"
#include "engine/engine.h"
#include "platform/window.h"
#include "shell/app_globals.h"
#include "tests/support/game_fixture.h"

namespace {

void RunRepaints(benchmark::State& bench, bool wholeWindow) {
  game_test::GameSession session(game_bench::HalfFullBoard());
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

// The floor of a full repaint: one 640 by 480 screen copied as it is.
void BM_ScreenCopy(benchmark::State& bench) { game_bench::CopyScreens(bench, 640 * 480); }
BENCHMARK(BM_ScreenCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
