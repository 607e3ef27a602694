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
  // A line of figures after every 100 games and at the end: a long run shows how far it is.
  auto print = [&start](const soak::SoakFigures& shown, const char* label) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak %s: %" PRId64 " games (%" PRId64 " animated, %" PRId64
                " high scores), %" PRId64 " moves, %" PRId64 " lines, %" PRId64 " spawns, %" PRId64
                " ticks, %" PRId64 " saves, %" PRId64 " starts, %.1f s\n",
                label, shown.games, shown.animatedGames, shown.highScores, shown.moves, shown.lines,
                shown.spawns, shown.ticks, shown.saves, shown.sessions, seconds);
    std::fflush(stdout);
  };
  const bool passed = soak::PlaySoak(static_cast<int64_t>(games), static_cast<uint32_t>(seed),
                                     figures, failure, [&print](const soak::SoakFigures& so_far) {
                                       if (so_far.games % 100 == 0) print(so_far, "so far");
                                     });
  print(figures, "done");
  if (!passed) {
    std::fprintf(stderr, "soak: seed %" PRIu64 ", game %" PRId64 ": %s\n", seed, failure.game,
                 failure.what.c_str());
    return 1;
  }
  return 0;
}
