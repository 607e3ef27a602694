// The real program closed while the New command's name entry or High Scores table is up: it
// ends cleanly, the abandoned game stays counted once, and the next start deals a new game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/faults/game_home.h"
#include "tests/faults/game_process.h"

namespace faults {
namespace {

// The New picture button on the 640 by 480 screen.
constexpr const char* kTapNew = "tap 101 12";

// Plays `lines` as the program's device input, to the end of the run.
Outcome Play(const GameHome& home, const std::vector<std::string>& lines) {
  const std::string script = (home.Root() / "script.txt").string();
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  test_support::WriteFile(script, text);
  test_support::ScopedVariable scriptVariable("DRAVIK_SCRIPT", script.c_str());
  return RunToEnd(home);
}

int32_t PieceCount(const GameState& state) {
  int32_t count = 0;
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      if (CellAt(state, column, row).piece != PIECE_EMPTY) ++count;
    }
  }
  return count;
}

// The close comes while the name entry is up (the desktop's close button, or a signal, which
// the device turns into the same request) or, once it has been answered, under High Scores.
TEST(CloseDuringNewTest, EndsCleanlyAndCountsTheAbandonedGameOnce) {
  const struct {
    const char* what;
    std::vector<std::string> script;
    std::u16string name;  // stored with the score
  } cases[] = {
      {"the name entry is up, nothing typed", {kTapNew, "close"}, u""},
      {"the name entry is up, a name half typed", {kTapNew, "type Ana", "close"}, u"Ana"},
      {"the High Scores table is up", {kTapNew, "type Ana", "key enter", "close"}, u"Ana"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameHome home;
    GameState before = GameInProgress();  // 5 games worth 1810 points
    ResetHighScores(before);
    before.score = 50;
    StoreRecord(home, before);

    const Outcome closed = Play(home, c.script);
    EXPECT_TRUE(closed.exited) << "killed by signal " << closed.status << "\n" << closed.errors;
    EXPECT_EQ(closed.status, 0) << closed.errors;
    EXPECT_EQ(closed.errors.find("runtime error"), std::string::npos) << closed.errors;
    std::optional<GameState> saved = LoadRecord(home);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->gamesPlayed, 6);
    EXPECT_EQ(saved->totalScore, 1860);
    EXPECT_EQ(saved->highScores[0].score, 50);
    EXPECT_EQ(std::u16string(saved->highScores[0].name), c.name);
    EXPECT_EQ(saved->highScores[1].score, 0);
    // The abandoned game did not come back: the new one the command was dealing did.
    EXPECT_EQ(saved->score, 0);
    EXPECT_EQ(saved->level, 1);
    EXPECT_EQ(PieceCount(*saved), 3);

    // The next New abandons that new game (no points), not the counted one again.
    const Outcome next = Play(home, {kTapNew, "close"});
    EXPECT_TRUE(next.exited && next.status == 0) << next.errors;
    saved = LoadRecord(home);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->gamesPlayed, 7);
    EXPECT_EQ(saved->totalScore, 1860);
    EXPECT_EQ(saved->highScores[0].score, 50);
    EXPECT_EQ(saved->highScores[1].score, 0) << "one row for one score";
  }
}

}  // namespace
}  // namespace faults
