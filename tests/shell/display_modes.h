// The game's three display modes as cases of a painting test: screen height and depth, mode.
#pragma once

#include <cstdint>

#include "tests/shell/game_fixture.h"

namespace game_test {

struct ModeCase {
  const char* name;
  int height, bitsPerPixel;
  int32_t mode;  // the display mode a screen of that height and depth gives
};
inline constexpr ModeCase kModes[] = {
    {"mode0", 480, 16, 0},
    {"mode1", 240, 16, 1},
    {"mode2", 240, 4, 2},
};

// A game on the screen of `c` that starts from the saved `record`.
inline GameOptions OptionsFor(const ModeCase& c, const GameState& record) {
  GameOptions options;
  options.config.screenHeight = c.height;
  options.config.bitsPerPixel = c.bitsPerPixel;
  options.savedRecord = record;
  return options;
}

}  // namespace game_test
