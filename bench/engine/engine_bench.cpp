// Speed of the rules' heaviest steps: a search that floods every level, a four-axis line check
// and a spawn of 81 pieces.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"

namespace {

// A target walled off by pieces: the flood runs all 80 levels before giving up.
void BM_FindPathUnreachable(benchmark::State& bench) {
  auto state = std::make_unique<GameState>();
  CellAt(*state, 0, 0).piece = 1;
  CellAt(*state, 7, 8).piece = 2;
  CellAt(*state, 8, 7).piece = 3;
  MovePath path{};
  for (auto _ : bench) {
    benchmark::DoNotOptimize(FindPath(*state, path, 0, 0, 8, 8));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FindPathUnreachable);

// The centre cell completes lines on all four axes (36 cells). A check changes only the marks,
// the flags, the score and the level, so the same board serves every iteration.
void BM_CheckLinesFourAxes(benchmark::State& bench) {
  auto state = std::make_unique<GameState>();
  for (int32_t i = 0; i < BOARD_SIZE; ++i) {
    CellAt(*state, i, 4).piece = 1;
    CellAt(*state, 4, i).piece = 1;
    CellAt(*state, i, i).piece = 1;
    CellAt(*state, i, 8 - i).piece = 1;
  }
  for (auto _ : bench) {
    benchmark::DoNotOptimize(CheckLines(*state, 4, 4));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CheckLinesFourAxes);

// Level 79 onto an empty board: 81 pieces, the last cells found by redrawing while taken.
void BM_SpawnLevel79(benchmark::State& bench) {
  auto state = std::make_unique<GameState>();
  for (auto _ : bench) {
    bench.PauseTiming();
    for (int32_t column = 0; column < BOARD_SIZE; ++column) {
      for (int32_t row = 0; row < BOARD_SIZE; ++row)
        CellAt(*state, column, row).piece = PIECE_EMPTY;
    }
    state->level = 79;
    bench.ResumeTiming();
    SpawnPieces(*state);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SpawnLevel79);

}  // namespace
