// Tests of the record's housekeeping: defaults, new game, board tests, scratch words, high scores.
#include <cstring>
#include <limits>
#include <string>

#include "tests/support/engine_fixture.h"

namespace dravik_test {
namespace {

using EngineRecordTest = EngineTest;

// Stops at the first zero unit, so leftovers behind the terminator do not show; tests that care
// about them check the units one by one.
std::u16string NameOf(const HighScoreEntry& entry) { return std::u16string(entry.name); }

TEST_F(EngineRecordTest, ResetGameStateSetsTheDefaultsOverAnyOldContent) {
  // No byte is zero after this, so a field that the reset skips is bound to show in the checks
  // below.
  std::memset(state.get(), 0xA5, sizeof(GameState));
  // The reset also deals the first three pieces, so the random source has to be ready before it
  // runs.
  Seeded(7);
  ResetGameState(*state);

  EXPECT_EQ(state->gamesPlayed, 0);
  EXPECT_EQ(state->totalScore, 0);
  EXPECT_EQ(state->soundOn, 1);
  EXPECT_EQ(state->animateMoves, 1);
  EXPECT_EQ(state->level, 1);
  EXPECT_EQ(state->score, 0);
  EXPECT_EQ(state->selectionActive, 0);
  for (const HighScoreEntry& entry : state->highScores) {
    EXPECT_EQ(entry.score, 0);
    EXPECT_EQ(NameOf(entry), u"---");
    // The three dashes and their terminator take units 0 to 3; the rest of the array must be zero
    // too.
    for (int32_t i = 4; i < HIGH_SCORE_NAME_LENGTH; ++i) EXPECT_EQ(entry.name[i], u'\0');
  }
  const std::vector<Cell> pieces = OccupiedCells(*state);
  EXPECT_EQ(pieces.size(), 3u);
  EXPECT_EQ(CellsMarked(*state, MARK_SET), pieces);
  // 81 used cells less the three new pieces.
  EXPECT_EQ(CellsMarked(*state, MARK_NONE).size(), 78u);
  for (int32_t flag : state->colourClearFlags) EXPECT_EQ(flag, 0);

  // What no rule writes before use starts as zeros, not as leftovers.
  EXPECT_EQ(state->reserved0, 0);
  EXPECT_EQ(state->reserved1, 0);
  EXPECT_EQ(state->selectedColumn, 0);
  EXPECT_EQ(state->selectedRow, 0);
  EXPECT_EQ(state->bombColour, 0);
  for (int32_t index = 0; index < BOARD_STRIDE * BOARD_STRIDE; ++index) {
    const BoardCell& cell = state->cells[index];
    // The bitwise or is zero only if all four edges are zero, which leaves one check for each
    // slot.
    EXPECT_EQ(cell.rect.left | cell.rect.top | cell.rect.right | cell.rect.bottom, 0) << index;
    // Picks the spare slots, whose column or row index is 9. The pieces and marks of the used
    // cells have been checked above.
    if (index % BOARD_STRIDE == BOARD_SIZE || index / BOARD_STRIDE == BOARD_SIZE) {
      EXPECT_EQ(cell.piece | cell.mark, 0) << "slot " << index;
    }
  }
}

TEST_F(EngineRecordTest, NewGameRestartsOnlyTheCurrentGame) {
  Seeded(11);
  ResetGameState(*state);
  // The values from here on differ from what the reset sets, so each check after NewGame can tell
  // a kept field from one that was written again.
  state->gamesPlayed = 4;
  state->totalScore = 900;
  state->soundOn = 0;
  state->animateMoves = 0;
  state->highScores[0].score = 250;
  state->selectionActive = 1;
  state->selectedColumn = 6;
  state->selectedRow = 2;
  state->reserved1 = 77;
  state->score = 1234;
  state->level = 3;
  state->bombColour = 5;
  CellAt(*state, 2, 2).rect = CellRect{1, 2, 3, 4};
  // Fills the board, so finding exactly three pieces afterwards proves that the old ones were
  // removed.
  for (int32_t row = 0; row < BOARD_SIZE; ++row) PlaceRow(*state, row, "123456712");

  NewGame(*state);

  EXPECT_EQ(state->gamesPlayed, 4);
  EXPECT_EQ(state->totalScore, 900);
  EXPECT_EQ(state->soundOn, 0);
  EXPECT_EQ(state->animateMoves, 0);
  EXPECT_EQ(state->highScores[0].score, 250);
  EXPECT_EQ(state->selectionActive, 0);
  // The selection is dropped through its flag alone; the old column and row stay behind and mean
  // nothing while the flag is 0.
  EXPECT_EQ(state->selectedColumn, 6);
  EXPECT_EQ(state->selectedRow, 2);
  EXPECT_EQ(state->reserved1, 0);
  EXPECT_EQ(state->score, 0);
  EXPECT_EQ(state->level, 1);
  // Unlike score and level, bombColour is not part of what NewGame restarts.
  EXPECT_EQ(state->bombColour, 5);
  EXPECT_EQ(CellAt(*state, 2, 2).rect.right, 3);
  EXPECT_EQ(OccupiedCells(*state).size(), 3u);
  EXPECT_EQ(CellsMarked(*state, MARK_SET), OccupiedCells(*state));
}

TEST_F(EngineRecordTest, IsBoardFullLooksOnlyAtTheUsedCells) {
  for (int32_t row = 0; row < BOARD_SIZE; ++row) PlaceRow(*state, row, "1234567WB");
  EXPECT_EQ(IsBoardFull(*state), 1);
  // Empties the very last corner, so a scan that ends one column or row too early would still
  // report a full board.
  CellAt(*state, 8, 8).piece = PIECE_EMPTY;
  // Slots of column 9 and row 9 full of pieces do not make the board full.
  for (int32_t i = 0; i < BOARD_STRIDE; ++i) {
    state->cells[9 * BOARD_STRIDE + i].piece = 1;
    state->cells[i * BOARD_STRIDE + 9].piece = 1;
  }
  EXPECT_EQ(IsBoardFull(*state), 0);
}

TEST_F(EngineRecordTest, IsOnBoardAcceptsOnlyZeroToEight) {
  constexpr int32_t low = std::numeric_limits<int32_t>::min();
  constexpr int32_t high = std::numeric_limits<int32_t>::max();
  // The cases sit on both sides of each limit. A 9 deserves its own rows because it is a valid
  // slot index within the stride and still not on the board.
  const struct {
    int32_t column, row, expected;
  } cases[] = {{0, 0, 1}, {8, 8, 1}, {0, 8, 1},   {-1, 0, 0},  {0, -1, 0},
               {9, 0, 0}, {0, 9, 0}, {low, 4, 0}, {4, high, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(IsOnBoard(c.column, c.row), c.expected) << c.column << ", " << c.row;
}

TEST_F(EngineRecordTest, ScratchResetsTouchOnlyTheirOwnWords) {
  // Marks the spare slots as well, so that a reset running over the whole stride would be noticed.
  for (int32_t index = 0; index < BOARD_STRIDE * BOARD_STRIDE; ++index)
    state->cells[index].mark = 5;
  for (int32_t& flag : state->colourClearFlags) flag = 1;
  state->bombColour = 3;

  // Sets the marks of the 81 used cells and clears the colour flags on the way, but leaves
  // bombColour alone.
  SetAllMarks(*state, 42);
  EXPECT_EQ(CellsMarked(*state, 42).size(), 81u);
  // Slots 9 and 95 stand for the two spare strips, one in column 9 and the other in row 9.
  EXPECT_EQ(state->cells[9].mark, 5) << "a slot outside the board was written";
  EXPECT_EQ(state->cells[95].mark, 5) << "a slot outside the board was written";
  for (int32_t flag : state->colourClearFlags) EXPECT_EQ(flag, 0);
  EXPECT_EQ(state->bombColour, 3);

  // SetAllMarks has just cleared the flags, so they are set again to give the next call something
  // to clear.
  for (int32_t& flag : state->colourClearFlags) flag = 1;
  // Clears bombColour along with the flags and keeps the marks, the reverse of the call above.
  ClearColourFlags(*state);
  for (int32_t flag : state->colourClearFlags) EXPECT_EQ(flag, 0);
  EXPECT_EQ(state->bombColour, 0);
  EXPECT_EQ(CellsMarked(*state, 42).size(), 81u);
}

TEST_F(EngineRecordTest, ResetStatisticsClearsOnlyTheStatistics) {
  state->gamesPlayed = 3;
  state->totalScore = 77;
  state->score = 12;
  ResetStatistics(*state);
  EXPECT_EQ(state->gamesPlayed, 0);
  EXPECT_EQ(state->totalScore, 0);
  EXPECT_EQ(state->score, 12);
}

// ---- High scores ----

struct Row {
  int32_t score;
  std::u16string name;
  friend bool operator==(const Row&, const Row&) = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages.
// Units of 128 and above print as a question mark because a char cannot hold them.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.score << " \"";
  for (char16_t unit : row.name) *out << static_cast<char>(unit < 128 ? unit : '?');
  *out << "\"";
}

struct InsertCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* label;
  std::vector<Row> before;  // all ten rows
  int32_t score;
  std::vector<Row> after;
};

// Resets the table first, so units behind a short name are zero. Needs no more rows than the table
// holds and names that fit with their terminator: "Old" copies four units.
void Fill(GameState& state, const std::vector<Row>& rows) {
  ResetHighScores(state);
  for (size_t i = 0; i < rows.size(); ++i) {
    state.highScores[i].score = rows[i].score;
    std::u16string name = rows[i].name;
    std::memcpy(state.highScores[i].name, name.c_str(), (name.size() + 1) * sizeof(char16_t));
  }
}

std::vector<Row> Table(const GameState& state) {
  std::vector<Row> rows;
  for (const HighScoreEntry& entry : state.highScores) rows.push_back({entry.score, NameOf(entry)});
  return rows;
}

// Without this overload GoogleTest would print the parameter as raw bytes.
void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.label; }

const Row kDash{0, u"---"};

class EngineInsertHighScoreTest : public EngineTest,
                                  public ::testing::WithParamInterface<InsertCase> {};

TEST_P(EngineInsertHighScoreTest, SortsTheNewRowIntoPlace) {
  const InsertCase& c = GetParam();
  Fill(*state, c.before);
  // InsertHighScore takes the score from the record and only the name as an argument, so this must
  // be set before the call.
  state->score = c.score;
  InsertHighScore(*state, u"New");
  EXPECT_EQ(Table(*state), c.after);
}

// The new row replaces the tenth row, whatever its score, and the table is then sorted from high
// to low with ties in their old order. In the last case (8, j) is lost although rows down to -4
// stay, and the three rows of score 3 remain in the order a, c, h.
std::vector<InsertCase> InsertCases() {
  const std::vector<Row> ranked = {{500, u"A"}, {300, u"B"}, {300, u"C"}, {100, u"D"}, kDash,
                                   kDash,       kDash,       kDash,       kDash,       kDash};
  return {
      {"IntoAResetTable",
       std::vector<Row>(10, kDash),
       120,
       {{120, u"New"}, kDash, kDash, kDash, kDash, kDash, kDash, kDash, kDash, kDash}},
      {"EqualScoreGoesBelowTheRowsOfThatScore",
       ranked,
       300,
       {{500, u"A"},
        {300, u"B"},
        {300, u"C"},
        {300, u"New"},
        {100, u"D"},
        kDash,
        kDash,
        kDash,
        kDash,
        kDash}},
      {"OneMoreRisesAboveThem",
       ranked,
       301,
       {{500, u"A"},
        {301, u"New"},
        {300, u"B"},
        {300, u"C"},
        {100, u"D"},
        kDash,
        kDash,
        kDash,
        kDash,
        kDash}},
      {"TheLastRowIsReplacedEvenByALowerScore",
       std::vector<Row>(10, Row{100, u"Old"}),
       50,
       {{100, u"Old"},
        {100, u"Old"},
        {100, u"Old"},
        {100, u"Old"},
        {100, u"Old"},
        {100, u"Old"},
        {100, u"Old"},
        {100, u"Old"},
        {100, u"Old"},
        {50, u"New"}}},
      {"AnUnsortedLoadedTableIsSortedStably",
       {{3, u"a"},
        {9, u"b"},
        {3, u"c"},
        {-4, u"d"},
        {7, u"e"},
        {9, u"f"},
        {0, u"g"},
        {3, u"h"},
        {1, u"i"},
        {8, u"j"}},
       5,
       {{9, u"b"},
        {9, u"f"},
        {7, u"e"},
        {5, u"New"},
        {3, u"a"},
        {3, u"c"},
        {3, u"h"},
        {1, u"i"},
        {0, u"g"},
        {-4, u"d"}}},
  };
}

INSTANTIATE_TEST_SUITE_P(Table, EngineInsertHighScoreTest, ::testing::ValuesIn(InsertCases()),
                         [](const auto& test) { return std::string(test.param.label); });

TEST_F(EngineRecordTest, InsertHighScoreKeepsAtMostThirtyOneCharacters) {
  const std::u16string exact(31, u'x');
  const std::u16string longer = std::u16string(31, u'y') + u"overflowing";
  // A null name must be stored just like an empty one, and the longer name is cut after its 31st
  // y.
  const struct {
    const char16_t* name;
    std::u16string stored;
  } cases[] = {{exact.c_str(), exact},
               {longer.c_str(), std::u16string(31, u'y')},
               {u"", u""},
               {nullptr, u""}};
  for (const auto& c : cases) {
    ResetHighScores(*state);
    // Dirties the row that the new entry overwrites. A unit left unwritten there would travel with
    // the entry when the sort moves it to row 0.
    std::memset(state->highScores[9].name, 0x55, sizeof state->highScores[9].name);
    state->score = 10;
    InsertHighScore(*state, c.name);
    EXPECT_EQ(NameOf(state->highScores[0]), c.stored);
    EXPECT_EQ(state->highScores[0].name[HIGH_SCORE_NAME_LENGTH - 1], u'\0');
    // Begins at the end of the stored name, since NameOf sees nothing behind the first zero. For
    // the empty names this covers the whole array.
    for (size_t i = c.stored.size(); i < HIGH_SCORE_NAME_LENGTH; ++i)
      EXPECT_EQ(state->highScores[0].name[i], u'\0');
  }
}

}  // namespace
}  // namespace dravik_test
