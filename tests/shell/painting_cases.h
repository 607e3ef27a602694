// What the painting tests paint: the five display modes, and a board with every kind of piece.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "tests/support/game_fixture.h"

namespace game_test {

struct ModeCase {
  const char* name;
  int width, height, bitsPerPixel;
  int32_t mode;  // the display mode a screen of that size and depth gives
};
inline constexpr ModeCase kModes[] = {
    {"mode0", 640, 480, 16, 0}, {"mode1", 640, 240, 16, 1}, {"mode2", 640, 240, 4, 2},
    {"mode3", 240, 320, 16, 3}, {"mode4", 240, 320, 4, 4},
};

// A game on the screen of `c` that starts from the saved `record`.
inline GameOptions OptionsFor(const ModeCase& c, const GameState& record) {
  GameOptions options;
  options.config.screenWidth = c.width;
  options.config.screenHeight = c.height;
  options.config.bitsPerPixel = c.bitsPerPixel;
  options.savedRecord = record;
  return options;
}

// Every kind of piece in row 4, the selection on a ball at (2, 7).
inline GameState EveryPieceRecord() {
  GameState state = EmptyBoardRecord();
  for (int32_t n = 1; n <= 7; ++n) CellAt(state, n - 1, 4).piece = n;
  CellAt(state, 7, 4).piece = PIECE_WILD;
  CellAt(state, 8, 4).piece = PIECE_BOMB;
  CellAt(state, 2, 7).piece = 2;
  state.selectionActive = 1;
  state.selectedColumn = 2;
  state.selectedRow = 7;
  return state;
}

}  // namespace game_test
