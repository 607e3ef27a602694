// A self-playing player: whole games through the device, the record's invariants checked always.
#pragma once

#include <cstdint>

namespace play_test {

struct SelfPlayReport {
  int32_t gamesEnded = 0;
  int32_t highScoreGames = 0;  // games whose end opened the name entry
  int64_t taps = 0;
  int64_t messages = 0;     // main-window messages checked
  int64_t erases = 0;       // messages that erased pieces
  int64_t linesScored = 0;  // of those, moves whose erase and points were checked in full
};

// Starts a fresh game on a new headless device (no saved record, the game's random source
// seeded from `seed`) and plays it by tapping cell centres through the device, at times in the
// middle of animations, until `games` games have ended. After every message to the main window
// it checks the record's invariants, and at each end the statistics; a broken one fails the
// running test and ends the play. Answers the name entry, High Scores and "Game Over" through
// the device.
SelfPlayReport PlayGames(int32_t games, uint32_t seed);

}  // namespace play_test
