// The end of a game: the statistics, the high-score table or "Game Over", and the next game.
#include <gtest/gtest.h>

#include <limits>

#include "engine/end_of_game.h"
#include "resources/resource_ids.h"
#include "tests/support/play_support.h"

namespace play_test {
namespace {

// A full board but for its last cell, which FillLastCell fills once the game has started: a
// full board at the start is a game that ends there and then, and these tests end it themselves.
GameState AlmostFullBoard() {
  return Board({"*********", "*********", "*********", "*********", "*********", "*********",
                "*********", "*********", "********."});
}
void FillLastCell(GameState& state) { CellAt(state, 8, 8).piece = FillerColour(8, 8); }

struct GameOverCase {
  const char* name;
  int32_t tenthRow;  // the score of every row of the table
  int32_t score;     // the final score
  bool qualifies;
};

class GameOverTest : public PlayTest, public ::testing::WithParamInterface<GameOverCase> {
 protected:
  // A full board that ends a game with score `score`, after 3 games worth 1000 points.
  void StartFinished() {
    const GameOverCase& c = GetParam();
    GameState record = AlmostFullBoard();
    for (HighScoreEntry& row : record.highScores) row.score = c.tenthRow;
    record.score = c.score;
    record.level = c.score / 500 + 1;
    record.gamesPlayed = 3;
    record.totalScore = 1000;
    Start(record);
    FillLastCell(Record());
    answerer.Install(Device());
  }

  DialogAnswerer answerer;
};

// The game is counted before anything opens; a score above the tenth row (signed, an equal
// one is not enough) opens the name entry and then the table, any other shows "Game Over".
// Then the New command is posted and the whole client area repaints.
TEST_P(GameOverTest, CountsTheGameAndOffersTheTableOrShowsGameOver) {
  const GameOverCase& c = GetParam();
  StartFinished();

  EXPECT_EQ(SendMessageW(hwnd, WM_GAMEOVER, 0, 0), 0);
  EXPECT_EQ(Record().gamesPlayed, 4);
  EXPECT_EQ(Record().totalScore, 1000 + c.score);
  ExpectRepaintOf(hwnd, {ClientArea(hwnd)});
  MSG posted{};
  ASSERT_TRUE(PeekMessageW(&posted, hwnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
  EXPECT_EQ(posted.message, WM_COMMAND);
  EXPECT_EQ(posted.wParam, WPARAM{IDM_NEW});
  EXPECT_EQ(posted.lParam, 0);

  if (c.qualifies) {
    EXPECT_EQ(answerer.titles, (std::vector<std::u16string>{u"Congratulations", u"High Scores"}));
    EXPECT_TRUE(session->MessageBoxes().empty());
    EXPECT_EQ(Record().highScores[0].score, c.score);
    EXPECT_EQ(std::u16string(Record().highScores[0].name), u"Pen");
    EXPECT_EQ(Sounds(), std::vector<std::u16string>{kHighScoreSound});
  } else {
    EXPECT_TRUE(answerer.titles.empty());
    ASSERT_EQ(session->MessageBoxes().size(), 1u);
    const game_test::MessageBoxSeen& box = session->MessageBoxes().front();
    EXPECT_EQ(box.owner, hwnd);
    EXPECT_EQ(box.text, u"Game Over");
    EXPECT_EQ(box.caption, u"Dravik");
    EXPECT_EQ(box.type, 0u);
    EXPECT_TRUE(Sounds().empty());
  }

  // The New command that follows deals a new game without counting this one again.
  session->Pump();
  EXPECT_EQ(Record().gamesPlayed, 4);
  EXPECT_EQ(Record().totalScore, 1000 + c.score);
  EXPECT_EQ(Record().score, 0);
  EXPECT_EQ(IsBoardFull(Record()), 0);
}

// The accounting alone, as the New command uses it: 1 exactly when the table was offered.
TEST_P(GameOverTest, RecordFinishedGameTellsWhetherTheScoreQualified) {
  const GameOverCase& c = GetParam();
  StartFinished();
  EXPECT_EQ(RecordFinishedGame(hwnd), c.qualifies ? 1 : 0);
  EXPECT_EQ(Record().gamesPlayed, 4);
  EXPECT_EQ(Record().totalScore, 1000 + c.score);
  EXPECT_EQ(answerer.titles.size(), c.qualifies ? 2u : 0u);
  EXPECT_TRUE(session->MessageBoxes().empty()) << "the box is OnGameOver's";
  MSG posted{};
  EXPECT_FALSE(PeekMessageW(&posted, hwnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE))
      << "no New command";
}

INSTANTIATE_TEST_SUITE_P(Scores, GameOverTest,
                         ::testing::Values(GameOverCase{"EqualToTheTenthRow", 120, 120, false},
                                           GameOverCase{"OneAboveTheTenthRow", 120, 121, true},
                                           GameOverCase{"BelowTheTenthRow", 500, 499, false},
                                           GameOverCase{"NoPointsOnAResetTable", 0, 0, false},
                                           GameOverCase{"OnePointOnAResetTable", 0, 1, true},
                                           GameOverCase{"NoPointsAboveADamagedNegativeRow", -5, 0,
                                                        true}),
                         [](const auto& test) { return std::string(test.param.name); });

// A damaged record at the largest counts: the game and its score are added with wrap-around,
// as two's-complement words would add, and nothing overflows. A table that no score can reach
// keeps the dialogs shut.
TEST_F(PlayTest, RecordFinishedGameWrapsTheCountsAtTheirLargest) {
  constexpr int32_t high = std::numeric_limits<int32_t>::max();
  constexpr int32_t low = std::numeric_limits<int32_t>::min();
  const struct {
    const char* what;
    int32_t gamesPlayed, totalScore, score;
    int32_t gamesAfter, totalAfter;
  } cases[] = {
      {"the largest game count", high, 1000, 20, low, 1020},
      {"the largest total score", 3, high, 20, 4, low + 19},
      {"both at their largest", high, high, high, low, -2},
      {"a damaged negative score below the smallest total", 3, low, -1, 4, high},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    session.reset();  // one device at a time
    GameState record = AlmostFullBoard();
    for (HighScoreEntry& row : record.highScores) row.score = high;
    record.gamesPlayed = c.gamesPlayed;
    record.totalScore = c.totalScore;
    record.score = c.score;
    Start(record);
    FillLastCell(Record());
    EXPECT_EQ(RecordFinishedGame(hwnd), 0);
    EXPECT_EQ(Record().gamesPlayed, c.gamesAfter);
    EXPECT_EQ(Record().totalScore, c.totalAfter);
  }
}

// With the sound option off the name entry opens silently.
TEST_F(PlayTest, AHighScoreIsSilentWithSoundOff) {
  GameState record = AlmostFullBoard();
  record.score = 50;
  record.soundOn = 0;
  Start(record);
  FillLastCell(Record());
  DialogAnswerer answerer;
  answerer.Install(Device());
  SendMessageW(hwnd, WM_GAMEOVER, 0, 0);
  EXPECT_EQ(answerer.titles.size(), 2u);
  EXPECT_TRUE(Sounds().empty());
}

}  // namespace
}  // namespace play_test
