// Tests of the random draw in a range and of the spawn, replaying known source values.
#include <limits>
#include <string>

#include "tests/support/engine_fixture.h"

namespace dravik_test {
namespace {

using EngineSpawnTest = EngineTest;

// Gives the 32-bit word that reads back as this signed value: -1 becomes 0xFFFFFFFF, and
// 4000000000 wraps to -294967296.
uint32_t Word(int64_t signedValue) {
  return static_cast<uint32_t>(static_cast<int32_t>(signedValue));
}

// Fills the board except `empty`.
void FillAllBut(GameState& state, const std::vector<Cell>& empty) {
  // Fills all used cells before emptying the listed ones, so an empty list leaves a full board.
  for (int32_t row = 0; row < BOARD_SIZE; ++row) PlaceRow(state, row, "123456712");
  for (const Cell& cell : empty) CellAt(state, cell.column, cell.row).piece = PIECE_EMPTY;
}

TEST_F(EngineSpawnTest, RandomInRangeMapsSignedRemaindersAndRejects) {
  constexpr int64_t low = std::numeric_limits<int32_t>::min();
  // A candidate is 100 minus the signed remainder of the source value by 200, and one outside lo
  // to hi costs another draw. In the last row 7 gives 93 and 199 gives -99, both refused, then 93
  // gives 7. 4000000000 has remainder -96 and so gives 196.
  const struct {
    std::vector<int64_t> source;
    int32_t lo, hi, expected;
  } cases[] = {
      {{100}, 0, 0, 0},
      // 101, 95, 1 and -1 are all refused before the one value whose remainder is 100.
      {{-1, 5, 99, 301, 300}, 0, 0, 0},
      // -200 leaves remainder 0: candidate 100.
      {{-200}, 1, 100, 100},
      // -1 leaves remainder -1: candidate 101, refused by every range the game uses.
      {{-1, 0}, 1, 100, 100},
      // The most negative value leaves -48 (candidate 148); 199 gives the lowest value, -99.
      {{low, 199}, -99, 100, -99},
      {{4000000000, 0}, 1, 100, 100},
      {{7, 199, 93}, 1, 7, 7},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> words;
    for (int64_t value : c.source) words.push_back(Word(value));
    Replay(words);
    EXPECT_EQ(RandomInRange(c.lo, c.hi), c.expected) << "first source value " << c.source.front();
    // An exact count shows that each refused value led to one more draw and that nothing was drawn
    // after the accepted one.
    EXPECT_EQ(randomCalls, static_cast<int32_t>(words.size()));
  }
}

TEST_F(EngineSpawnTest, ANewGameDrawsKindThenCellForEachOfThreePieces) {
  state->level = 1;
  // Each piece draws its kind, two chance values and an entry in the list of empty cells. Word(-1)
  // gives candidate 101 and Word(150) gives -50; both are refused and only add a call.
  Replay({Word(-1), DrawOf(3), DrawOf(50), DrawOf(50), Word(150), DrawOf(0),  // colour 3 at entry 0
          DrawOf(1), DrawOf(100), DrawOf(100), DrawOf(0), DrawOf(1),  // entry 0 taken: redrawn
          DrawOf(7), DrawOf(10), DrawOf(4), DrawOf(9)});              // a bomb at entry 9
  SpawnPieces(*state);

  EXPECT_EQ(randomCalls, static_cast<int32_t>(replayed.size()));
  // Entries run row by row: entry 1 is (1, 0) and entry 9 is (0, 1).
  EXPECT_EQ(CellAt(*state, 0, 0).piece, 3);
  EXPECT_EQ(CellAt(*state, 1, 0).piece, 1);
  // The list is not shortened as pieces land: with entries 0 and 1 taken, entry 9 is still (0, 1).
  EXPECT_EQ(CellAt(*state, 0, 1).piece, PIECE_BOMB);
  // Ordered by column and then row, as the helpers return cells, not in the order of the spawn.
  const std::vector<Cell> expected = {{0, 0}, {0, 1}, {1, 0}};
  EXPECT_EQ(OccupiedCells(*state), expected);
  EXPECT_EQ(CellsMarked(*state, MARK_SET), expected);
}

TEST_F(EngineSpawnTest, TheWildAndBombDrawsOverrideTheColour) {
  // An a below 15 makes the piece wild and a b below 5 makes it a bomb, which wins when both hold.
  // The pairs 15, 5 and 14, 5 sit at the limits.
  const struct {
    int32_t kind, a, b, piece;
  } cases[] = {{3, 10, 50, PIECE_WILD}, {3, 10, 4, PIECE_BOMB}, {3, 50, 4, PIECE_BOMB},
               {1, 1, 1, PIECE_BOMB},   {3, 15, 5, 3},          {3, 14, 5, PIECE_WILD},
               {7, 100, 100, 7}};
  for (const auto& c : cases) {
    FillAllBut(*state, {{4, 4}});
    state->level = 1;
    // One empty cell: the cell draw is RandomInRange(0, 0), which refuses 1 and 100 first.
    Replay({DrawOf(c.kind), DrawOf(c.a), DrawOf(c.b), DrawOf(1), DrawOf(100), DrawOf(0)});
    SpawnPieces(*state);
    EXPECT_EQ(CellAt(*state, 4, 4).piece, c.piece)
        << "kind " << c.kind << " a " << c.a << " b " << c.b;
    // Three draws for the piece and three for its cell. Level 1 asks for three pieces, but the
    // board is full after one, so the others draw nothing.
    EXPECT_EQ(randomCalls, 6);
  }
}

TEST_F(EngineSpawnTest, LevelFiveWithTwoEmptyCellsFillsBoth) {
  // The list runs row by row whatever the order here, so (2, 3) is entry 0 and (7, 6) entry 1.
  FillAllBut(*state, {{7, 6}, {2, 3}});
  // Level 5 asks for seven pieces; the spawn has to stop after two, when no cell is left.
  state->level = 5;
  Replay({DrawOf(3), DrawOf(50), DrawOf(50), DrawOf(1),               // entry 1 is (7, 6)
          DrawOf(1), DrawOf(50), DrawOf(50), DrawOf(1), DrawOf(0)});  // entry 1 taken: entry 0
  SpawnPieces(*state);
  EXPECT_EQ(randomCalls, static_cast<int32_t>(replayed.size()));
  EXPECT_EQ(CellAt(*state, 7, 6).piece, 3);
  EXPECT_EQ(CellAt(*state, 2, 3).piece, 1);
  EXPECT_EQ(IsBoardFull(*state), 1);
  const std::vector<Cell> marked = {{2, 3}, {7, 6}};
  EXPECT_EQ(CellsMarked(*state, MARK_SET), marked);
}

TEST_F(EngineSpawnTest, AFullBoardDrawsNothingButStillClearsTheScratch) {
  FillAllBut(*state, {});
  state->level = 1;
  for (int32_t index = 0; index < BOARD_STRIDE * BOARD_STRIDE; ++index)
    state->cells[index].mark = 7;
  for (int32_t& flag : state->colourClearFlags) flag = 1;
  state->bombColour = 6;
  Replay({});
  SpawnPieces(*state);
  EXPECT_EQ(randomCalls, 0);
  EXPECT_EQ(CellsMarked(*state, MARK_NONE).size(), 81u);
  for (int32_t flag : state->colourClearFlags) EXPECT_EQ(flag, 0);
  // The spawn clears marks and colour flags even when it places nothing, but bombColour must
  // outlast it.
  EXPECT_EQ(state->bombColour, 6);
}

TEST_F(EngineSpawnTest, ThePieceCountFollowsTheLevelWhateverItHolds) {
  constexpr int32_t low = std::numeric_limits<int32_t>::min();
  constexpr int32_t high = std::numeric_limits<int32_t>::max();
  // The count is level + 2, held between 0 and 81: 78 gives 80, and -2 gives none. At the largest
  // level the plain sum would overflow.
  const struct {
    int32_t level;
    size_t pieces;
  } cases[] = {{1, 3}, {2, 4}, {78, 80}, {79, 81}, {high, 81}, {0, 2}, {-1, 1}, {-2, 0}, {low, 0}};
  for (const auto& c : cases) {
    *state = GameState{};
    state->level = c.level;
    // The cast comes before the sum, so extreme levels wrap as unsigned values instead of
    // overflowing.
    Seeded(static_cast<uint32_t>(c.level) + 3u);
    SpawnPieces(*state);
    EXPECT_EQ(OccupiedCells(*state).size(), c.pieces) << "level " << c.level;
    EXPECT_EQ(CellsMarked(*state, MARK_SET).size(), c.pieces) << "level " << c.level;
    if (c.pieces == 0) {
      EXPECT_EQ(randomCalls, 0);
    }
  }
}

TEST_F(EngineSpawnTest, NoPieceLandsOnACellThatWasTaken) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    *state = GameState{};
    // Five rows of five pieces leave 56 of the 81 cells empty.
    for (int32_t row = 0; row < BOARD_SIZE; row += 2) PlaceRow(*state, row, "5.5.5.5.5");
    const GameState before = *state;
    // Asks for 81 pieces, more than the empty cells can take, so the spawn must fill every gap and
    // keep drawing past entries already taken.
    state->level = 79;
    Seeded(seed);
    SpawnPieces(*state);
    EXPECT_EQ(IsBoardFull(*state), 1);
    for (int32_t column = 0; column < BOARD_SIZE; ++column) {
      for (int32_t row = 0; row < BOARD_SIZE; ++row) {
        const int32_t old = CellAt(before, column, row).piece;
        const BoardCell& now = CellAt(*state, column, row);
        if (old != PIECE_EMPTY) {
          EXPECT_EQ(now.piece, old);
          // The mark tells old from new: only cells filled by this spawn carry MARK_SET.
          EXPECT_EQ(now.mark, MARK_NONE);
        } else {
          EXPECT_EQ(now.mark, MARK_SET);
        }
      }
    }
  }
}

}  // namespace
}  // namespace dravik_test
