// What the game's benchmarks share: a board as one is mid-game, and a screen copied as it is.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>

#include "engine/engine.h"
#include "platform/internal/surface.h"
#include "tests/support/game_fixture.h"

namespace game_bench {

// A board as one is mid-game: every third cell holds a piece.
inline game_test::GameOptions HalfFullBoard() {
  game_test::GameOptions options;
  GameState record = game_test::EmptyBoardRecord();
  for (int i = 0; i < BOARD_SIZE * BOARD_SIZE; i += 3) {
    record.cells[i].piece = static_cast<int32_t>(1 + i % 7);
  }
  options.savedRecord = record;
  options.randomValues = {7, 3, 5, 11, 13};
  return options;
}

// The floor of a repaint: a screen of `pixels` 32-bit pixels copied as it is, both on 64-byte
// boundaries as the device's pictures are (see platform/internal/surface.h).
inline void CopyScreens(benchmark::State& bench, size_t pixels) {
  platform::PixelVector from(pixels, 0xFF007F00u);
  platform::PixelVector to(from.size());
  for (auto _ : bench) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace game_bench
