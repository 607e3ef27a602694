// Tests of path finding: the flood's marks, the walk back's routes and what a refusal leaves.
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace dravik_test {
namespace {

// The handler is a plain function without a context argument, so its count lives at namespace
// scope. SetUp zeroes it before each test and TearDown reads it.
int messageBoxes = 0;

// Answers IDOK at once, so a box raised during a search cannot hold up the run; it only leaves a
// count behind.
int CountMessageBox(HWND, LPCWSTR, LPCWSTR, UINT) {
  ++messageBoxes;
  return IDOK;
}

class EnginePathTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    messageBoxes = 0;
    platform::SetMessageBoxHandler(CountMessageBox);
    // Gives every byte of the route a known value, so that a test can tell whether a call wrote to
    // it at all.
    std::memset(&path, 0x5A, sizeof path);
    // The flags start at 1 because the zero check in Find would prove nothing on flags that were
    // already clear.
    for (int32_t& flag : state->colourClearFlags) flag = 1;
  }

  void TearDown() override {
    // Checked here so that it covers each test of the fixture, those that expect a refusal
    // included.
    EXPECT_EQ(messageBoxes, 0) << "the walk back lost its way";
    EngineTest::TearDown();
  }

  // Writes only the piece word of the listed cells. Most tests list the source as well, since a
  // move starts from a piece.
  void Put(const std::vector<Cell>& cells) {
    for (const Cell& cell : cells) CellAt(*state, cell.column, cell.row).piece = 4;
  }

  // Runs FindPath and checks what every call must leave: pieces unchanged, flags cleared.
  int32_t Find(int32_t srcColumn, int32_t srcRow, int32_t dstColumn, int32_t dstRow) {
    // A full copy by value, so the comparison below sees the record as it stood before the call.
    const GameState before = *state;
    const int32_t found = FindPath(*state, path, srcColumn, srcRow, dstColumn, dstRow);
    // Runs over the whole stride, so the spare slots beyond the used cells are compared too.
    for (int32_t index = 0; index < BOARD_STRIDE * BOARD_STRIDE; ++index) {
      EXPECT_EQ(state->cells[index].piece, before.cells[index].piece) << "slot " << index;
    }
    // The flags are checked only when both ends are on the board; for other calls the tests
    // promise nothing about them.
    if (IsOnBoard(srcColumn, srcRow) != 0 && IsOnBoard(dstColumn, dstRow) != 0) {
      for (int32_t flag : state->colourClearFlags) EXPECT_EQ(flag, 0);
    }
    return found;
  }

  // lastIndex is inclusive, hence the <=. The capacity bound keeps a wrong lastIndex from reading
  // past the array.
  std::vector<Cell> Route() const {
    std::vector<Cell> route;
    for (int32_t i = 0; i <= path.lastIndex && i < MOVE_PATH_CAPACITY; ++i) {
      route.push_back({path.points[i].column, path.points[i].row});
    }
    return route;
  }

  MovePath path;
};

TEST_F(EnginePathTest, TheWorkedExampleTurnsAtEveryStep) {
  Put({{0, 0}});
  ASSERT_EQ(Find(0, 0, 2, 2), 1);
  // Six routes of four steps join these two cells. The exact one is pinned, so a change in how the
  // walk back breaks ties can fail here.
  const std::vector<Cell> route = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}};
  EXPECT_EQ(Route(), route);
  EXPECT_EQ(path.lastIndex, 4);
  EXPECT_EQ(path.step, 0);
  EXPECT_EQ(path.active, 0x5A5A5A5A) << "active belongs to the turn controller";
  // The search stops once the target's level 4 has been expanded: distances up to 5 are marked.
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      // With no piece in the way, a mark is the sum of column and row: (2, 3) gets 5, while (3, 3)
      // would be 6 and stays unreached.
      const int32_t expected = column + row <= 5 ? column + row : MARK_UNREACHED;
      EXPECT_EQ(CellAt(*state, column, row).mark, expected) << column << ", " << row;
    }
  }
}

TEST_F(EnginePathTest, ANeighbouringTargetIsOneStep) {
  Put({{3, 3}, {3, 2}, {2, 3}});
  ASSERT_EQ(Find(3, 3, 3, 4), 1);
  const std::vector<Cell> route = {{3, 3}, {3, 4}};
  EXPECT_EQ(Route(), route);
  EXPECT_EQ(path.step, 0);
}

TEST_F(EnginePathTest, TheOnlyWayPastAWallGoesRoundItsEnd) {
  Put({{4, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}});
  ASSERT_EQ(Find(4, 0, 2, 0), 1);
  std::vector<Cell> route;
  // Nine points down column 4, one through the gap at (3, 8) and nine up column 2 make 19 points,
  // so the last index is 18.
  for (int32_t row = 0; row <= 8; ++row) route.push_back({4, row});
  route.push_back({3, 8});
  for (int32_t row = 8; row >= 0; --row) route.push_back({2, row});
  EXPECT_EQ(path.lastIndex, 18);
  EXPECT_EQ(Route(), route);
}

TEST_F(EnginePathTest, ALongCorridorGivesAConnectedRouteOfDistances) {
  // Walls in columns 1, 3, 5 and 7, open at alternate ends: one corridor of 48 steps.
  std::vector<Cell> walls = {{0, 0}};
  for (int32_t column = 1; column < BOARD_SIZE; column += 2) {
    // Columns 1 and 5 open at row 8, columns 3 and 7 at row 0. Five open columns of 8 steps and
    // four crossings of 2 steps give 48.
    const int32_t gap = column % 4 == 1 ? 8 : 0;
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      if (row != gap) walls.push_back({column, row});
    }
  }
  Put(walls);
  ASSERT_EQ(Find(0, 0, 8, 8), 1);
  ASSERT_EQ(path.lastIndex, 48);
  EXPECT_EQ(path.points[0].column, 0);
  EXPECT_EQ(path.points[0].row, 0);
  // Starts at 1 because point 0 is the source, which holds a piece and would fail the empty check.
  for (int32_t i = 1; i <= path.lastIndex; ++i) {
    const MovePoint a = path.points[i - 1];
    const MovePoint b = path.points[i];
    EXPECT_EQ(std::abs(a.column - b.column) + std::abs(a.row - b.row), 1) << "point " << i;
    EXPECT_EQ(CellAt(*state, b.column, b.row).mark, i) << "point " << i;
    EXPECT_EQ(CellAt(*state, b.column, b.row).piece, PIECE_EMPTY) << "point " << i;
  }
}

TEST_F(EnginePathTest, AWalledOffTargetIsRefusedAndTheFloodIsLeftInTheMarks) {
  // (7, 8) and (8, 7) are the only neighbours of the corner (8, 8), so two pieces close it off.
  Put({{0, 0}, {7, 8}, {8, 7}});
  const MovePath before = path;
  EXPECT_EQ(Find(0, 0, 8, 8), 0);
  EXPECT_EQ(std::memcmp(&path, &before, sizeof path), 0) << "a refused search wrote the route";
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      // The two pieces lengthen no other route, so the plain sum still holds, up to 14 at (7, 7).
      int32_t expected = column + row;
      if ((column == 7 && row == 8) || (column == 8 && row == 7)) expected = MARK_OCCUPIED;
      if (column == 8 && row == 8) expected = MARK_UNREACHED;
      EXPECT_EQ(CellAt(*state, column, row).mark, expected) << column << ", " << row;
    }
  }
}

TEST_F(EnginePathTest, AnOccupiedTargetIsNeverReached) {
  Put({{0, 0}, {5, 5}});
  const MovePath before = path;
  EXPECT_EQ(Find(0, 0, 5, 5), 0);
  EXPECT_EQ(CellAt(*state, 5, 5).mark, MARK_OCCUPIED);
  EXPECT_EQ(std::memcmp(&path, &before, sizeof path), 0);
}

TEST_F(EnginePathTest, ASourceEqualToTheTargetIsTheSinglePoint) {
  // The cell above holds a piece, whose mark -1 is the distance a walk back would look for
  // next; the walk must not run at all.
  Put({{4, 4}, {4, 3}});
  const MovePath before = path;
  ASSERT_EQ(Find(4, 4, 4, 4), 1);
  EXPECT_EQ(path.lastIndex, 0);
  EXPECT_EQ(path.step, 0);
  EXPECT_EQ(path.points[0].column, 4);
  EXPECT_EQ(path.points[0].row, 4);
  // Only the first point may change; the comparison starts at points[1] and so covers one point
  // less than the capacity.
  EXPECT_EQ(
      std::memcmp(&path.points[1], &before.points[1], sizeof(MovePoint) * (MOVE_PATH_CAPACITY - 1)),
      0);
}

TEST_F(EnginePathTest, CoordinatesOffTheBoardHaveNoRoute) {
  constexpr int32_t high = std::numeric_limits<int32_t>::max();
  const MovePath before = path;
  EXPECT_EQ(Find(-1, 0, 2, 2), 0);
  EXPECT_EQ(Find(0, 0, 9, 0), 0);
  // Index arithmetic on the largest int32_t would overflow, so the range has to be checked before
  // a slot is computed.
  EXPECT_EQ(Find(high, high, 0, 0), 0);
  EXPECT_EQ(std::memcmp(&path, &before, sizeof path), 0);
}

TEST_F(EnginePathTest, NeighbourMarkReportsTheEdgeAndUnknownDirections) {
  // Gives each cell a mark of its own, so a result names the cell it was read from: 143 can only
  // be (4, 3).
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row)
      CellAt(*state, column, row).mark = 100 + 10 * column + row;
  }
  constexpr int32_t low = std::numeric_limits<int32_t>::min();
  constexpr int32_t high = std::numeric_limits<int32_t>::max();
  // Directions 0 to 3 are row - 1, row + 1, column + 1 and column - 1. A neighbour off the board
  // reads -2 and an unknown direction 0. The extreme rows matter because stepping from them would
  // overflow.
  const struct {
    int32_t column, row, direction, expected;
  } cases[] = {
      {4, 4, 0, 143},   {4, 4, 1, 145},  {4, 4, 2, 154},  {4, 4, 3, 134},  {3, 0, 0, -2},
      {3, 8, 1, -2},    {8, 3, 2, -2},   {0, 3, 3, -2},   {4, 4, 4, 0},    {4, 4, -1, 0},
      {high, 4, 2, -2}, {low, 4, 3, -2}, {4, low, 0, -2}, {-1, 4, 2, 104},  // the neighbour counts,
                                                                            // not the cell itself
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NeighbourMark(*state, c.column, c.row, c.direction), c.expected)
        << c.column << ", " << c.row << " direction " << c.direction;
  }
}

}  // namespace
}  // namespace dravik_test
