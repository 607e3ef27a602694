// The soak's player: many whole games on the headless device, with the record's bookkeeping
// checked at every end of a game and the saved record read back at random moments.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace soak {

// What the soak did, for its summary line.
struct SoakFigures {
  int64_t games = 0;          // games ended (board full)
  int64_t animatedGames = 0;  // of those, played with animated moves and every tick
  int64_t highScores = 0;     // games whose score entered the table
  int64_t moves = 0;          // taps that sent a piece on its way
  int64_t lines = 0;          // messages after which pieces were erased and points scored
  int64_t spawns = 0;         // grow animations started
  int64_t ticks = 0;          // timer messages taken by the main window
  int64_t saves = 0;          // records saved and loaded again mid-game
  int64_t sessions = 0;       // start-ups of the game (a fresh device and data folder each)
};

// The first broken rule: which game (counted from 1) and what.
struct SoakFailure {
  int64_t game = 0;
  std::string what;
};

// Plays `games` games from `seed` (the game's random source and the player's choices alike,
// so a seed replays exactly): odd games with animated moves stepped through every timer tick,
// even ones with instant moves; a fresh start every 25 games, on the large and the small screen
// in turn. Fills `figures`, calling `progress` (when set) after each start's games; returns
// false with `failure` at the first broken rule.
bool PlaySoak(int64_t games, uint32_t seed, SoakFigures& figures, SoakFailure& failure,
              const std::function<void(const SoakFigures&)>& progress = {});

}  // namespace soak
