// New pieces: the grow animation, its deferred line check, a tap that cuts it short, a full board.
#include <gtest/gtest.h>

#include "tests/support/play_support.h"

namespace play_test {
namespace {

class GrowTest : public PlayTest {
 protected:
  // Starts on `rows` with instant moves, scripts the spawn after the move from `from` to `to`
  // and makes that move with two taps.
  void MoveAndSpawn(const std::vector<std::string>& rows, Cell from, Cell to,
                    const std::vector<SpawnedPiece>& spawn) {
    GameState record = Board(rows);
    record.animateMoves = 0;
    Start(record);
    ScriptSpawn(AfterMove(Board(rows), from, to), spawn);
    TapCell(from.column, from.row);
    TapCell(to.column, to.row);
    ASSERT_EQ(globals.growActive, 1) << "the move spawned";
  }
};

const std::vector<std::string> kLineBelow = {"1........", ".........", ".........",
                                             ".........", ".........", ".........",
                                             ".........", ".........", "2222....."};
// After the move of (0, 0) to (0, 4): a 3 and a 5 on the right edge and the 2 that completes
// the bottom row; in list order (8, 0), (8, 1), (4, 8).
const std::vector<SpawnedPiece> kCompletingSpawn = {{3, 8, 0}, {2, 4, 8}, {5, 8, 1}};

// The first two ticks show the next phase and repaint the new pieces whole; the third ends
// the animation, repaints nothing when no line was made, and stops the timer.
TEST_F(GrowTest, TicksRepaintTheNewPiecesWholeAndTheThirdEndsIt) {
  MoveAndSpawn({"1........", ".........", ".........", ".........", ".........", ".........",
                ".........", ".........", "........."},
               {0, 0}, {0, 4}, {{3, 8, 0}, {4, 8, 1}, {5, 8, 2}});
  ValidateRect(hwnd, nullptr);
  EXPECT_EQ(globals.spawnList.phase, 0);
  for (int32_t phase = 1; phase <= 2; ++phase) {
    Tick(TIMER_GROW);
    SCOPED_TRACE(phase);
    EXPECT_EQ(globals.spawnList.phase, phase);
    ExpectRepaintOf(hwnd, {WholeCell(8, 0), WholeCell(8, 1), WholeCell(8, 2)});
    EXPECT_EQ(globals.growActive, 1);
  }
  Tick(TIMER_GROW);
  ExpectRepaintOf(hwnd, {});
  EXPECT_EQ(globals.growActive, 0);
  EXPECT_EQ(globals.lineCheckPending, 0);
  EXPECT_EQ(KillTimer(hwnd, TIMER_GROW), FALSE) << "the third tick stopped the timer";
  EXPECT_TRUE(session->MessageBoxes().empty());
}

// ---- Lines made by new pieces, and a board that the spawn fills ----

// The third tick erases the line that a new piece completed: its cells repaint whole, and the
// score with them.
TEST_F(GrowTest, TheEndOfTheGrowRepaintsAnErasedLineAndTheScore) {
  MoveAndSpawn(kLineBelow, {0, 0}, {0, 4}, kCompletingSpawn);
  Tick(TIMER_GROW);
  Tick(TIMER_GROW);
  ValidateRect(hwnd, nullptr);
  Tick(TIMER_GROW);
  std::vector<RECT> repaint = {globals.rcScoreInvalidate};
  for (int32_t column = 0; column < 5; ++column) repaint.push_back(WholeCell(column, 8));
  ExpectRepaintOf(hwnd, repaint);
  EXPECT_EQ(Record().score, 5);
  EXPECT_EQ(PieceAt(4, 8), PIECE_EMPTY);
}

struct SpawnLineCase {
  const char* name;
  std::vector<std::string> board;
  Cell from;
  Cell to;
  std::vector<SpawnedPiece> spawn;
  std::vector<std::string> after;  // at the end of the grow; empty when the game ends
  int32_t score;
  std::vector<std::u16string> sounds;
};

class SpawnLineTest : public GrowTest, public ::testing::WithParamInterface<SpawnLineCase> {};

// The new pieces keep their place for the first two ticks; at the third, 225 ms after the
// spawn, their lines are erased and scored in list order, and a full board ends the game.
TEST_P(SpawnLineTest, IsResolvedAtTheEndOfTheGrow) {
  const SpawnLineCase& c = GetParam();
  MoveAndSpawn(c.board, c.from, c.to, c.spawn);
  session->RunFor(150);
  for (const SpawnedPiece& p : c.spawn) EXPECT_EQ(PieceAt(p.column, p.row), p.piece);
  EXPECT_EQ(Record().score, 0);
  EXPECT_EQ(globals.growActive, 1);

  session->RunFor(75);
  EXPECT_EQ(globals.growActive, 0);
  EXPECT_EQ(globals.lineCheckPending, 0);
  if (c.after.empty()) {
    ASSERT_EQ(session->MessageBoxes().size(), 1u) << "the game ended";
    const game_test::MessageBoxSeen& box = session->MessageBoxes().front();
    EXPECT_EQ(box.text, u"Game Over");
    EXPECT_EQ(box.caption, u"Dravik");
    EXPECT_EQ(box.type, 0u);
    EXPECT_EQ(box.owner, hwnd);
    EXPECT_EQ(Record().gamesPlayed, 1);
  } else {
    EXPECT_EQ(Rows(), Expanded(c.after));
    EXPECT_EQ(Record().score, c.score);
    EXPECT_TRUE(session->MessageBoxes().empty());
    EXPECT_EQ(Record().gamesPlayed, 0);
  }
  EXPECT_EQ(Sounds(), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Spawns, SpawnLineTest,
    ::testing::Values(
        SpawnLineCase{"OneLine",
                      kLineBelow,
                      {0, 0},
                      {0, 4},
                      kCompletingSpawn,
                      {"........3", "........5", ".........", ".........", "1........", ".........",
                       ".........", ".........", "........."},
                      5,
                      {kEraseSound}},
        SpawnLineCase{"TwoLines",
                      {"1........", ".........", ".........", ".........", ".........", ".........",
                       "3333.....", ".........", "2222....."},
                      {0, 0},
                      {0, 4},
                      {{2, 4, 8}, {3, 4, 6}, {5, 8, 0}},
                      {"........5", ".........", ".........", ".........", "1........", ".........",
                       ".........", ".........", "........."},
                      10,
                      {kEraseSound, kEraseSound}},
        // (4, 4) comes first in the list: its row is erased, which takes (0, 4) from the
        // column that (0, 8) would have completed.
        SpawnLineCase{"AnEarlierEraseBreaksALaterLine",
                      {"........6", ".........", ".........", ".........", "1111.....", "1........",
                       "1........", "1........", "........."},
                      {8, 0},
                      {8, 2},
                      {{1, 0, 8}, {1, 4, 4}, {5, 6, 0}},
                      {"......5..", ".........", "........6", ".........", ".........", "1........",
                       "1........", "1........", "1........"},
                      5,
                      {kEraseSound}},
        SpawnLineCase{"FillsTheBoard",
                      {"*.*******", "*********", "*********", "*********", "*********", "*********",
                       "*********", "*********", "*******.."},
                      {0, 0},
                      {1, 0},
                      {{1, 0, 0}, {3, 7, 8}, {4, 8, 8}},
                      {},
                      0,
                      {}},
        SpawnLineCase{"FillsTheBoardWithALine",
                      {"*.*******", "*********", "*********", "*********", "*********", "*********",
                       "*********", "*********", "2222.***."},
                      {0, 0},
                      {1, 0},
                      {{1, 0, 0}, {2, 4, 8}, {4, 8, 8}},
                      {"11*******", "*********", "*********", "*********", "*********", "*********",
                       "*********", "*********", ".....***4"},
                      5,
                      {kEraseSound}}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- A tap during the grow ----

struct TapDuringGrowCase {
  const char* name;
  int32_t column;  // -1: off the board
  int32_t row;
  bool selects;
};

class TapDuringGrowTest : public GrowTest,
                          public ::testing::WithParamInterface<TapDuringGrowCase> {};

// A tap anywhere ends the grow at once (the new pieces' line check runs now, the whole client
// area repaints) and is then handled as in an idle game; the timer stops at its next tick.
TEST_P(TapDuringGrowTest, EndsTheGrowAndIsThenHandled) {
  const TapDuringGrowCase& c = GetParam();
  MoveAndSpawn(kLineBelow, {0, 0}, {0, 4}, kCompletingSpawn);
  session->RunFor(75);
  ASSERT_EQ(globals.spawnList.phase, 1);
  ValidateRect(hwnd, nullptr);

  Tap(c.column >= 0 ? CellPoint(c.column, c.row) : OffBoardPoint(hwnd));
  ExpectRepaintOf(hwnd, {ClientArea(hwnd)});
  EXPECT_EQ(globals.growActive, 0);
  EXPECT_EQ(globals.lineCheckPending, 0);
  EXPECT_EQ(Rows(), Expanded({"........3", "........5", ".........", ".........", "1........",
                              ".........", ".........", ".........", "........."}));
  EXPECT_EQ(Record().score, 5);
  EXPECT_EQ(Record().selectionActive, c.selects ? 1 : 0);
  if (c.selects) {
    EXPECT_EQ(Record().selectedColumn, c.column);
    EXPECT_EQ(Record().selectedRow, c.row);
  }

  session->RunFor(75);
  EXPECT_EQ(globals.spawnList.phase, 1) << "the late tick only stops its timer";
  EXPECT_EQ(KillTimer(hwnd, TIMER_GROW), FALSE);
  EXPECT_EQ(Record().score, 5) << "the line check ran once";
}

INSTANTIATE_TEST_SUITE_P(Taps, TapDuringGrowTest,
                         ::testing::Values(TapDuringGrowCase{"OffTheBoard", -1, -1, false},
                                           TapDuringGrowCase{"OnAnEmptyCell", 4, 4, false},
                                           TapDuringGrowCase{"OnANewPiece", 8, 0, true},
                                           TapDuringGrowCase{"OnTheMovedPiece", 0, 4, true},
                                           TapDuringGrowCase{"OnANewPieceItsLineCheckErases", 4, 8,
                                                             false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace play_test
