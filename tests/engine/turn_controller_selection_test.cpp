// Taps that select: which cell a point hits, and how the selection follows the taps.
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/play_support.h"

namespace play_test {
namespace {

// ---- Which cell a point hits ----

// A record whose cells are 10-pixel squares from (5, 5), neighbours sharing their edges, except
// that the last column stands 5 pixels apart from the others.
GameState GridRecord() {
  GameState state{};
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      const int32_t left = 5 + 10 * column + (column == 8 ? 5 : 0);
      CellAt(state, column, row).rect = CellRect{left, 5 + 10 * row, left + 10, 15 + 10 * row};
    }
  }
  return state;
}

struct HitCase {
  const char* name;
  int32_t x;
  int32_t y;
  int32_t column;  // -1: no cell
  int32_t row;
};

class HitTestCellTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestCellTest, FindsTheFirstCellHoldingThePointRowByRow) {
  const HitCase& c = GetParam();
  const GameState state = GridRecord();
  int32_t column = 42;
  int32_t row = 42;
  EXPECT_EQ(HitTestCell(state, c.x, c.y, column, row), c.column >= 0 ? 1 : 0);
  EXPECT_EQ(column, c.column);
  EXPECT_EQ(row, c.row);
}

INSTANTIATE_TEST_SUITE_P(Points, HitTestCellTest,
                         ::testing::Values(HitCase{"TopLeftCorner", 5, 5, 0, 0},
                                           HitCase{"Inside", 27, 38, 2, 3},
                                           HitCase{"LineBetweenColumnsIsTheLeftOne", 15, 8, 0, 0},
                                           HitCase{"JustRightOfTheLine", 16, 8, 1, 0},
                                           HitCase{"LineBetweenRowsIsTheUpperOne", 8, 15, 0, 0},
                                           HitCase{"CornerOfFourIsTheUpperLeft", 45, 45, 3, 3},
                                           HitCase{"BottomEdgeOfTheLastRow", 8, 95, 0, 8},
                                           HitCase{"RightEdgeBeforeTheGap", 85, 50, 7, 4},
                                           HitCase{"InTheGap", 88, 50, -1, -1},
                                           HitCase{"RightEdgeOfTheLastColumn", 100, 50, 8, 4},
                                           HitCase{"BeyondTheLastColumn", 101, 50, -1, -1},
                                           HitCase{"BelowTheBoard", 50, 96, -1, -1},
                                           HitCase{"LeftOfTheBoard", 4, 50, -1, -1},
                                           HitCase{"Negative", -7, -7, -1, -1}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- Taps on the board through the device ----

class TapPointTest : public PlayTest {};

// The pen's point is read as two signed halves: a cell laid out left of and above the client
// origin is hit by a tap at negative coordinates.
TEST_F(TapPointTest, CoordinatesAreSignedSixteenBitHalves) {
  Start(Board({"1........", ".........", ".........", ".........", ".........", ".........",
               ".........", ".........", "........."}));
  CellAt(Record(), 0, 0).rect = CellRect{-20, -20, -5, -5};
  Tap(ClientPoint(-10, -10));
  EXPECT_EQ(Record().selectionActive, 1);
  EXPECT_EQ(Record().selectedColumn, 0);
  EXPECT_EQ(Record().selectedRow, 0);
}

struct LineTapCase {
  const char* name;
  bool onVerticalLine;    // x on the right edge of cell (3, 3)
  bool onHorizontalLine;  // y on its bottom edge
};

class LineTapTest : public PlayTest, public ::testing::WithParamInterface<LineTapCase> {};

TEST_P(LineTapTest, ATapOnTheLineSelectsTheLeftOrUpperCell) {
  const LineTapCase& c = GetParam();
  Start(Board({".........", ".........", ".........", "...12....", "...34....", ".........",
               ".........", ".........", "........."}));
  const RECT cell = WholeCell(3, 3);
  POINT point{c.onVerticalLine ? cell.right : (cell.left + cell.right) / 2,
              c.onHorizontalLine ? cell.bottom : (cell.top + cell.bottom) / 2};
  ClientToScreen(hwnd, &point);
  Device().Tap(point.x, point.y);
  session->Pump();
  EXPECT_EQ(Record().selectionActive, 1);
  EXPECT_EQ(Record().selectedColumn, 3);
  EXPECT_EQ(Record().selectedRow, 3);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineTapTest,
                         ::testing::Values(LineTapCase{"Vertical", true, false},
                                           LineTapCase{"Horizontal", false, true},
                                           LineTapCase{"Corner", true, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- How the selection follows the taps ----

// Pieces at (0, 0) and (2, 0); the empty (8, 8) is walled in by (7, 8) and (8, 7).
GameState SelectionBoard() {
  return Board({"1.2......", ".........", ".........", ".........", ".........", ".........",
                ".........", "........4", ".......3."});
}

struct SelectionCase {
  const char* name;
  std::optional<Cell> selectedBefore;
  std::optional<Cell> tapped;  // none: a tap off the board
  std::optional<Cell> selectedAfter;
  std::vector<Cell> repainted;  // inner rectangles
  bool invalidMoveSound;
};

class SelectionTest : public PlayTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionTest, FollowsTheTap) {
  const SelectionCase& c = GetParam();
  GameState record = SelectionBoard();
  if (c.selectedBefore) {
    record.selectionActive = 1;
    record.selectedColumn = c.selectedBefore->column;
    record.selectedRow = c.selectedBefore->row;
  }
  Start(record);
  const GameState before = Record();

  EXPECT_EQ(c.tapped ? TapCell(c.tapped->column, c.tapped->row) : Tap(OffBoardPoint(hwnd)), 0);

  std::vector<RECT> repaint;
  for (const Cell& cell : c.repainted) repaint.push_back(InnerCell(cell.column, cell.row));
  ExpectRepaintOf(hwnd, repaint);
  EXPECT_EQ(Record().selectionActive, c.selectedAfter ? 1 : 0);
  // A dropped selection keeps its cell; only the flag goes.
  const Cell kept = c.selectedAfter    ? *c.selectedAfter
                    : c.selectedBefore ? *c.selectedBefore
                                       : Cell{before.selectedColumn, before.selectedRow};
  EXPECT_EQ(Record().selectedColumn, kept.column);
  EXPECT_EQ(Record().selectedRow, kept.row);
  EXPECT_EQ(Rows(), Expanded({"1.2......", ".........", ".........", ".........", ".........",
                              ".........", ".........", "........4", ".......3."}))
      << "a selection change moves nothing";
  EXPECT_EQ(globals.growActive, 0) << "nothing is spawned";
  EXPECT_EQ(globals.movePath.active, 0);
  const std::vector<std::u16string> sounds = c.invalidMoveSound
                                                 ? std::vector<std::u16string>{kInvalidMoveSound}
                                                 : std::vector<std::u16string>{};
  EXPECT_EQ(Sounds(), sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, SelectionTest,
    ::testing::Values(
        SelectionCase{"IdleOnAPiece", std::nullopt, Cell{2, 0}, Cell{2, 0}, {{2, 0}}, false},
        SelectionCase{"IdleOnAnEmptyCell", std::nullopt, Cell{4, 4}, std::nullopt, {}, false},
        SelectionCase{"IdleOffTheBoard", std::nullopt, std::nullopt, std::nullopt, {}, false},
        SelectionCase{"AnotherPieceTakesTheSelection",
                      Cell{0, 0},
                      Cell{2, 0},
                      Cell{2, 0},
                      {{0, 0}, {2, 0}},
                      false},
        SelectionCase{
            "TheSelectedPieceStaysSelected", Cell{0, 0}, Cell{0, 0}, Cell{0, 0}, {{0, 0}}, false},
        SelectionCase{
            "OffTheBoardKeepsTheSelection", Cell{0, 0}, std::nullopt, Cell{0, 0}, {}, false},
        SelectionCase{
            "NoPathDropsTheSelection", Cell{0, 0}, Cell{8, 8}, std::nullopt, {{0, 0}}, true}),
    [](const auto& test) { return std::string(test.param.name); });

// With the sound option off, a move that cannot be made is silent.
TEST_F(SelectionTest, NoPathIsSilentWithSoundOff) {
  GameState record = SelectionBoard();
  record.soundOn = 0;
  record.selectionActive = 1;
  record.selectedColumn = 0;
  record.selectedRow = 0;
  Start(record);
  TapCell(8, 8);
  EXPECT_EQ(Record().selectionActive, 0);
  EXPECT_TRUE(Sounds().empty());
}

}  // namespace
}  // namespace play_test
