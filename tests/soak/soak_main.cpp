// The soak run: plays many whole games and prints its figures; a broken rule ends it with the
// seed and the game that broke it.
//   dravik_soak [GAMES] [SEED]     default: 40 games, a seed from the system
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "tests/soak/soak_play.h"

namespace {

bool ParseNumber(const char* text, uint64_t limit, uint64_t& value) {
  char* end = nullptr;
  const unsigned long long parsed = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0' || parsed > limit) return false;
  value = parsed;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t games = 40;
  uint64_t seed = std::random_device{}();
  if (argc > 3 || (argc > 1 && !ParseNumber(argv[1], 100'000'000, games)) ||
      (argc > 2 && !ParseNumber(argv[2], UINT32_MAX, seed))) {
    std::fprintf(stderr, "usage: %s [GAMES] [SEED]\n", argv[0]);
    return 2;
  }
  std::printf("soak: %" PRIu64 " games, seed %" PRIu64 "\n", games, seed);
  std::fflush(stdout);

  const auto start = std::chrono::steady_clock::now();
  soak::SoakFigures figures;
  soak::SoakFailure failure;
  const bool passed = soak::PlaySoak(static_cast<int64_t>(games), static_cast<uint32_t>(seed),
                                     figures, failure);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("soak: %" PRId64 " games (%" PRId64 " animated, %" PRId64 " high scores), %" PRId64
              " moves, %" PRId64 " lines, %" PRId64 " spawns, %" PRId64 " ticks, %" PRId64
              " saves, %" PRId64 " starts, %.1f s\n",
              figures.games, figures.animatedGames, figures.highScores, figures.moves,
              figures.lines, figures.spawns, figures.ticks, figures.saves, figures.sessions,
              seconds);
  if (!passed) {
    std::fprintf(stderr, "soak: seed %" PRIu64 ", game %" PRId64 ": %s\n", seed, failure.game,
                 failure.what.c_str());
    return 1;
  }
  return 0;
}
