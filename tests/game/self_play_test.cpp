// Whole games played by the self-playing player, the record's invariants checked throughout.
#include <gtest/gtest.h>

#include "tests/game/self_play.h"

namespace play_test {
namespace {

TEST(SelfPlayTest, ThirtyWholeGamesKeepTheRecordSound) {
  const SelfPlayReport report = PlayGames(30, 20261222);
  EXPECT_EQ(report.gamesEnded, 30);
  // The play reached the paths worth checking: lines scored and a high score entered.
  EXPECT_GT(report.linesScored, 0);
  EXPECT_GT(report.highScoreGames, 0);
}

}  // namespace
}  // namespace play_test
