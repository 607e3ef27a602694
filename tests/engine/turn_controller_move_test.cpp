// Moves: the animated walk tick by tick, instant moves, taps during a move, lines made by a move.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/play_support.h"

namespace play_test {
namespace {

// One piece at (0, 0) whose only shortest way to (0, 4) is four steps straight down.
const std::vector<std::string> kWalkBoard = {"1........", ".........", ".........",
                                             ".........", ".........", ".........",
                                             ".........", ".........", "........."};
// The three pieces the spawn after that move brings, on the right edge, making no line.
const std::vector<SpawnedPiece> kWalkSpawn = {{2, 8, 0}, {3, 8, 1}, {4, 8, 2}};

class MoveTest : public PlayTest {
 protected:
  // Starts on kWalkBoard with (0, 0) selected and the spawn after its move to (0, 4) scripted.
  void StartWalk(int32_t animateMoves) {
    GameState record = Board(kWalkBoard);
    record.animateMoves = animateMoves;
    record.selectionActive = 1;
    record.selectedColumn = 0;
    record.selectedRow = 0;
    Start(record);
    ScriptSpawn(AfterMove(Board(kWalkBoard), {0, 0}, {0, 4}), kWalkSpawn);
  }

  void ExpectWalkSpawned() {
    EXPECT_EQ(PieceAt(8, 0), 2);
    EXPECT_EQ(PieceAt(8, 1), 3);
    EXPECT_EQ(PieceAt(8, 2), 4);
    EXPECT_EQ(globals.spawnList.count, 3);
  }

  std::vector<RECT> WholeSpawnCells() {
    return {WholeCell(8, 0), WholeCell(8, 1), WholeCell(8, 2)};
  }
};

// The piece stands on the target after the fourth tick, 200 ms after the tap, and the move is
// resolved (here: a spawn) at the fifth.
TEST_F(MoveTest, AFourStepMoveArrivesAtTheFourthTickAndIsResolvedAtTheFifth) {
  StartWalk(1);
  session->TapCell(0, 4);
  EXPECT_EQ(globals.movePath.active, 1);
  EXPECT_EQ(globals.movePath.lastIndex, 4);
  EXPECT_EQ(Record().selectionActive, 0);
  EXPECT_EQ(PieceAt(0, 0), 1) << "the piece waits for the first tick";

  session->RunFor(49);
  EXPECT_EQ(PieceAt(0, 0), 1);
  session->RunFor(1);
  for (int32_t tick = 1; tick <= 4; ++tick) {
    if (tick > 1) session->RunFor(50);
    SCOPED_TRACE(tick);
    for (int32_t row = 0; row <= 4; ++row) EXPECT_EQ(PieceAt(0, row), row == tick ? 1 : 0);
    EXPECT_EQ(globals.movePath.active, 1);
    EXPECT_EQ(globals.growActive, 0) << "not resolved yet";
  }
  session->RunFor(50);
  EXPECT_EQ(globals.movePath.active, 0);
  EXPECT_EQ(globals.growActive, 1);
  EXPECT_EQ(globals.lineCheckPending, 1);
  ExpectWalkSpawned();
  EXPECT_EQ(Record().selectedColumn, 0) << "the dropped selection keeps its cell";
  EXPECT_EQ(Record().selectedRow, 0);
}

// Each step repaints the inner rectangles of the cell left and the cell reached; the tick
// that resolves repaints the spawned cells whole.
TEST_F(MoveTest, EachStepRepaintsTheTwoInnerRectangles) {
  StartWalk(1);
  TapCell(0, 4);
  ExpectRepaintOf(hwnd, {InnerCell(0, 0)});
  for (int32_t step = 0; step < 4; ++step) {
    Tick(TIMER_MOVE);
    SCOPED_TRACE(step);
    ExpectRepaintOf(hwnd, {InnerCell(0, step), InnerCell(0, step + 1)});
  }
  Tick(TIMER_MOVE);
  ExpectRepaintOf(hwnd, WholeSpawnCells());
  ExpectWalkSpawned();
  // A tick that finds no move running only stops its timer.
  Tick(TIMER_MOVE);
  ExpectRepaintOf(hwnd, {});
  EXPECT_EQ(KillTimer(hwnd, TIMER_MOVE), FALSE);
}

// An instant move and its resolution happen within the tap.
TEST_F(MoveTest, AnInstantMoveIsResolvedWithinTheTap) {
  StartWalk(0);
  TapCell(0, 4);
  std::vector<RECT> repaint = {InnerCell(0, 4), InnerCell(0, 0)};
  for (const RECT& r : WholeSpawnCells()) repaint.push_back(r);
  ExpectRepaintOf(hwnd, repaint);
  EXPECT_EQ(PieceAt(0, 0), 0);
  EXPECT_EQ(PieceAt(0, 4), 1);
  EXPECT_EQ(globals.movePath.active, 0);
  EXPECT_EQ(Record().selectionActive, 0);
  EXPECT_EQ(globals.growActive, 1);
  ExpectWalkSpawned();
}

struct TapDuringMoveCase {
  const char* name;
  int32_t column;  // -1: off the board
  int32_t row;
};

class TapDuringMoveTest : public MoveTest,
                          public ::testing::WithParamInterface<TapDuringMoveCase> {};

// A tap while the piece walks is ignored wherever it falls: nothing changes, nothing repaints,
// and the move goes on to its end.
TEST_P(TapDuringMoveTest, IsIgnored) {
  const TapDuringMoveCase& c = GetParam();
  StartWalk(1);
  CellAt(Record(), 5, 5).piece = 6;  // a piece to tap on
  session->TapCell(0, 4);
  session->RunFor(50);
  ValidateRect(hwnd, nullptr);
  const GameState record = Record();
  const MovePath path = globals.movePath;

  Tap(c.column >= 0 ? CellPoint(c.column, c.row) : OffBoardPoint(hwnd));
  ExpectRepaintOf(hwnd, {});
  EXPECT_EQ(std::memcmp(&record, &Record(), sizeof record), 0);
  EXPECT_EQ(std::memcmp(&path, &globals.movePath, sizeof path), 0);
  EXPECT_TRUE(Sounds().empty());

  session->RunFor(200);
  EXPECT_EQ(PieceAt(0, 4), 1);
  EXPECT_EQ(globals.movePath.active, 0);
  ExpectWalkSpawned();
}

INSTANTIATE_TEST_SUITE_P(Taps, TapDuringMoveTest,
                         ::testing::Values(TapDuringMoveCase{"OnAPiece", 5, 5},
                                           TapDuringMoveCase{"OnTheMovingPiece", 0, 1},
                                           TapDuringMoveCase{"OnAnEmptyCell", 3, 3},
                                           TapDuringMoveCase{"OffTheBoard", -1, -1}),
                         [](const auto& test) { return std::string(test.param.name); });

// Turning animation off during a move leaves that move walking; the next one is instant.
TEST_F(MoveTest, AnimationSwitchedOffDuringAMoveAppliesFromTheNextMove) {
  StartWalk(1);
  session->TapCell(0, 4);
  session->RunFor(50);
  Record().animateMoves = 0;
  session->RunFor(50);
  EXPECT_EQ(PieceAt(0, 2), 1);
  session->RunFor(100);
  EXPECT_EQ(PieceAt(0, 4), 1);
  EXPECT_EQ(globals.growActive, 0);
  session->RunFor(50);
  EXPECT_EQ(globals.growActive, 1);
  session->RunFor(300);
  ASSERT_EQ(globals.growActive, 0);

  const GameState board = Record();
  ScriptSpawn(AfterMove(board, {0, 4}, {4, 4}), {{5, 8, 6}, {6, 8, 7}, {7, 8, 8}});
  session->TapCell(0, 4);
  session->TapCell(4, 4);
  EXPECT_EQ(PieceAt(4, 4), 1) << "on the target within the tap";
  EXPECT_EQ(globals.movePath.active, 0);
  EXPECT_EQ(globals.growActive, 1);
}

// A timer id other than the two animations' changes nothing.
TEST_F(MoveTest, OtherTimerIdsAreIgnored) {
  StartWalk(1);
  TapCell(0, 4);
  ValidateRect(hwnd, nullptr);
  const GameState record = Record();
  Tick(3);
  Tick(0);
  ExpectRepaintOf(hwnd, {});
  EXPECT_EQ(std::memcmp(&record, &Record(), sizeof record), 0);
  EXPECT_EQ(globals.movePath.step, 0);
  EXPECT_EQ(KillTimer(hwnd, TIMER_MOVE), TRUE) << "the move's timer still runs";
}

struct NoRecordCase {
  const char* name;
  UINT message;
  WPARAM wParam;
};

class NoRecordTest : public MoveTest, public ::testing::WithParamInterface<NoRecordCase> {};

// Without a record every handler of the game returns 0 and touches nothing; a tick stops its
// timer, which has nothing left to animate.
TEST_P(NoRecordTest, HandlersLeaveAMissingRecordAlone) {
  const NoRecordCase& c = GetParam();
  StartWalk(1);
  SetTimer(hwnd, TIMER_MOVE, TIMER_MOVE_INTERVAL, nullptr);
  SetTimer(hwnd, TIMER_GROW, TIMER_GROW_INTERVAL, nullptr);
  ValidateRect(hwnd, nullptr);
  const LPARAM lParam = c.message == WM_LBUTTONDOWN ? CellPoint(4, 4) : 0;
  GameState* record = globals.gameState;
  globals.gameState = nullptr;
  EXPECT_EQ(SendMessageW(hwnd, c.message, c.wParam, lParam), 0);
  globals.gameState = record;
  ExpectRepaintOf(hwnd, {});
  if (c.message == WM_TIMER) {
    EXPECT_EQ(KillTimer(hwnd, static_cast<UINT_PTR>(c.wParam)), FALSE);
  }
  EXPECT_EQ(Record().selectionActive, 1) << "the tap did not reach the record";
  EXPECT_EQ(globals.movePath.active, 0);
  MSG posted{};
  EXPECT_FALSE(PeekMessageW(&posted, hwnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
  EXPECT_TRUE(session->MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Messages, NoRecordTest,
                         ::testing::Values(NoRecordCase{"Tap", WM_LBUTTONDOWN, 0},
                                           NoRecordCase{"MoveTick", WM_TIMER, TIMER_MOVE},
                                           NoRecordCase{"GrowTick", WM_TIMER, TIMER_GROW},
                                           NoRecordCase{"GameOver", WM_GAMEOVER, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- A device that gives no timer ----

struct RefusedTimerCase {
  const char* name;
  int32_t animateMoves;
};

class RefusedTimerTest : public PlayTest, public ::testing::WithParamInterface<RefusedTimerCase> {};

// Without a timer a move is made at once and the new pieces get their line check at once, so
// no animation is left running that nothing would end; the next tap is answered.
TEST_P(RefusedTimerTest, TheMoveAndTheGrowEndWithinTheTap) {
  const std::vector<std::string> rows = {"1........", ".........", ".........",
                                         ".........", ".........", ".........",
                                         ".........", ".........", "2222....."};
  GameState record = Board(rows);
  record.animateMoves = GetParam().animateMoves;
  Start(record);
  ScriptSpawn(AfterMove(Board(rows), {0, 0}, {0, 4}), {{3, 8, 0}, {2, 4, 8}, {5, 8, 1}});
  Device().RefuseTimers(true);

  TapCell(0, 0);
  TapCell(0, 4);
  EXPECT_EQ(PieceAt(0, 4), 1);
  EXPECT_EQ(globals.movePath.active, 0);
  EXPECT_EQ(globals.growActive, 0);
  EXPECT_EQ(globals.lineCheckPending, 0);
  EXPECT_EQ(Rows(), Expanded({"........3", "........5", ".........", ".........", "1........",
                              ".........", ".........", ".........", "........."}))
      << "the spawned 2 completed the bottom row, erased at once";
  EXPECT_EQ(Record().score, 5);

  TapCell(8, 0);
  EXPECT_EQ(Record().selectionActive, 1);
  EXPECT_EQ(Record().selectedColumn, 8);
}

INSTANTIATE_TEST_SUITE_P(Moves, RefusedTimerTest,
                         ::testing::Values(RefusedTimerCase{"Animated", 1},
                                           RefusedTimerCase{"Instant", 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- Lines made by the move ----

struct MoveLineCase {
  const char* name;
  std::vector<std::string> board;
  Cell from;
  Cell to;
  int32_t soundOn;
  std::vector<std::string> after;
  int32_t score;
  std::vector<Cell> repaintedWhole;  // besides the move's two inner rectangles and the score
  std::vector<std::u16string> sounds;
};

class MoveLineTest : public PlayTest, public ::testing::WithParamInterface<MoveLineCase> {};

// A move that completes a line erases it and scores it, spawns nothing, and the player moves
// again; the repaint covers the erased cells and the score.
TEST_P(MoveLineTest, IsErasedAndScoredWithoutASpawn) {
  const MoveLineCase& c = GetParam();
  GameState record = Board(c.board);
  record.animateMoves = 0;
  record.soundOn = c.soundOn;
  Start(record);
  SetRandomSource([]() -> uint32_t {
    ADD_FAILURE() << "nothing may be spawned";
    return 0;
  });

  TapCell(c.from.column, c.from.row);
  ValidateRect(hwnd, nullptr);
  TapCell(c.to.column, c.to.row);

  std::vector<RECT> repaint = {InnerCell(c.to.column, c.to.row),
                               InnerCell(c.from.column, c.from.row), globals.rcScoreInvalidate};
  for (const Cell& cell : c.repaintedWhole) repaint.push_back(WholeCell(cell.column, cell.row));
  ExpectRepaintOf(hwnd, repaint);
  EXPECT_EQ(Rows(), Expanded(c.after));
  EXPECT_EQ(Record().score, c.score);
  EXPECT_EQ(Record().level, 1);
  EXPECT_EQ(globals.growActive, 0);
  EXPECT_EQ(Record().selectionActive, 0);
  EXPECT_EQ(Sounds(), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MoveLineTest,
    ::testing::Values(MoveLineCase{"Five",
                                   {"1111.....", ".........", ".........", ".........", ".........",
                                    "....1....", ".........", ".........", "........2"},
                                   {4, 5},
                                   {4, 0},
                                   1,
                                   {".........", ".........", ".........", ".........", ".........",
                                    ".........", ".........", ".........", "........2"},
                                   5,
                                   {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
                                   {kEraseSound}},
                      MoveLineCase{"FiveSilent",
                                   {"1111.....", ".........", ".........", ".........", ".........",
                                    "....1....", ".........", ".........", "........2"},
                                   {4, 5},
                                   {4, 0},
                                   0,
                                   {".........", ".........", ".........", ".........", ".........",
                                    ".........", ".........", ".........", "........2"},
                                   5,
                                   {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
                                   {}},
                      // A bomb in the line clears every ball of its colour, each repainted whole,
                      // with the bomb's sound in place of the erase sound.
                      MoveLineCase{"WithABomb",
                                   {"111B.....", ".........", ".........", ".........", ".........",
                                    "....1....", "......1..", ".........", "2.......1"},
                                   {4, 5},
                                   {4, 0},
                                   1,
                                   {".........", ".........", ".........", ".........", ".........",
                                    ".........", ".........", ".........", "2........"},
                                   5,
                                   {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {6, 6}, {8, 8}},
                                   {kBombSound}},
                      MoveLineCase{"WithABombSilent",
                                   {"111B.....", ".........", ".........", ".........", ".........",
                                    "....1....", "......1..", ".........", "2.......1"},
                                   {4, 5},
                                   {4, 0},
                                   0,
                                   {".........", ".........", ".........", ".........", ".........",
                                    ".........", ".........", ".........", "2........"},
                                   5,
                                   {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {6, 6}, {8, 8}},
                                   {}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace play_test
