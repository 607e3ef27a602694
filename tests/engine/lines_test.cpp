// Tests of line detection, scoring and clearing, as a table of boards around row 4.
#include <algorithm>
#include <limits>
#include <string>

#include "tests/support/engine_fixture.h"

namespace dravik_test {
namespace {

using EngineLinesTest = EngineTest;

struct LineCase {
  const char* label;
  const char* row4;           // columns 0 to 8 of row 4
  int32_t column;             // the examined cell is (column, 4)
  std::vector<Placed> extra;  // pieces beyond row 4
  int32_t total;
  int32_t points;
  const char* marks4;            // '1' where row 4 ends up marked
  std::vector<Cell> extraMarks;  // marked cells beyond row 4
  std::vector<int32_t> flagged;  // colours whose clear flag ends up set
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.label; }

class EngineLineTableTest : public EngineTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(EngineLineTableTest, FindsMarksAndScoresTheLines) {
  const LineCase& c = GetParam();
  PlaceRow(*state, 4, c.row4);
  for (const Placed& p : c.extra) CellAt(*state, p.column, p.row).piece = p.piece;
  state->level = 1;
  for (int32_t index = 0; index < BOARD_STRIDE * BOARD_STRIDE; ++index)
    state->cells[index].mark = 3;
  const GameState before = *state;

  EXPECT_EQ(CheckLines(*state, c.column, 4), c.total);
  EXPECT_EQ(state->score, c.points);
  EXPECT_EQ(state->level, 1);

  std::vector<Cell> expected = c.extraMarks;
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    if (c.marks4[column] == '1') expected.push_back({column, 4});
  }
  std::sort(expected.begin(), expected.end(), [](const Cell& l, const Cell& r) {
    return l.column != r.column ? l.column < r.column : l.row < r.row;
  });
  EXPECT_EQ(CellsMarked(*state, MARK_SET), expected);
  EXPECT_EQ(CellsMarked(*state, MARK_NONE).size(), 81u - expected.size());
  EXPECT_EQ(state->cells[9].mark, 3) << "a slot outside the board was written";
  for (int32_t code = 0; code < COLOUR_FLAG_COUNT; ++code) {
    const bool set = std::find(c.flagged.begin(), c.flagged.end(), code) != c.flagged.end();
    EXPECT_EQ(state->colourClearFlags[code], set ? 1 : 0) << "flag " << code;
  }
  for (int32_t index = 0; index < BOARD_STRIDE * BOARD_STRIDE; ++index) {
    EXPECT_EQ(state->cells[index].piece, before.cells[index].piece) << "slot " << index;
  }
}

std::vector<Placed> Column4Of(int32_t piece) {
  return {{4, 0, piece}, {4, 1, piece}, {4, 2, piece}, {4, 3, piece}};
}

std::vector<LineCase> LineCases() {
  const std::vector<Cell> column4 = {{4, 0}, {4, 1}, {4, 2}, {4, 3}};
  // All four axes through (4, 4) full of colour 1.
  std::vector<Placed> star;
  std::vector<Cell> starMarks;
  for (int32_t i = 0; i < BOARD_SIZE; ++i) {
    if (i == 4) continue;
    for (Cell cell : {Cell{4, i}, Cell{i, i}, Cell{i, 8 - i}}) {
      star.push_back({cell.column, cell.row, 1});
      starMarks.push_back(cell);
    }
  }
  // The rising diagonal through (4, 4): colour 1 below the wild ball, colour 2 above it.
  std::vector<Placed> rising;
  std::vector<Cell> risingMarks;
  for (int32_t i = 1; i <= 4; ++i) {
    rising.push_back({4 - i, 4 + i, 1});
    rising.push_back({4 + i, 4 - i, 2});
    risingMarks.push_back({4 - i, 4 + i});
    risingMarks.push_back({4 + i, 4 - i});
  }
  return {
      {"FiveInARow", "11111....", 4, {}, 5, 5, "11111....", {}, {}},
      {"HorizontalAndVerticalAtOnce",
       "11111....",
       4,
       Column4Of(1),
       10,
       20,
       "11111....",
       column4,
       {}},
      {"AllFourAxes", "111111111", 4, star, 36, 144, "111111111", starMarks, {}},
      {"WildJoinsTwoColours", "1111W2222", 4, {}, 10, 20, "111111111", {}, {}},
      {"WildJoinsTwoColoursOnTheRisingDiagonal",
       "....W....",
       4,
       rising,
       10,
       20,
       "....1....",
       risingMarks,
       {}},
      // The run from the wild ball holds six cells, so the other side is not looked at.
      {"LongRunFromTheWildKeepsTheOtherSide", "111WWW222", 5, {}, 6, 7, "111111...", {}, {}},
      // The run from this wild ball holds four cells but the line is six long.
      {"LineLongerThanTheRunKeepsTheOtherSide", "111WWW222", 3, {}, 6, 7, "111111...", {}, {}},
      {"WildInsideALine", "11W112222", 2, {}, 5, 5, "11111....", {}, {}},
      {"BombFlagsTheLineColour",
       "1111B....",
       4,
       {{0, 0, 1}, {8, 8, 2}},
       5,
       5,
       "11111....",
       {},
       {1}},
      {"BombAtTheFarEnd", "B1111....", 4, {}, 5, 5, "11111....", {}, {1}},
      {"BombJoinsTwoColours", "1111B2222", 4, {}, 10, 20, "111111111", {}, {1, 2}},
      {"OnlyWildBallsAndBombsFlagNothing", "WWBWW....", 2, {}, 5, 5, "11111....", {}, {}},
      {"GapStopsTheRun", "1111.1...", 3, {}, 0, 0, ".........", {}, {}},
      {"EmptyCell", "1111.1...", 4, {}, 0, 0, ".........", {}, {}},
      {"LineNotThroughTheCell", "11111.2..", 6, {}, 0, 0, ".........", {}, {}},
      {"FourAreNoLine", "2222.....", 0, Column4Of(3), 0, 0, ".........", {}, {}},
  };
}

INSTANTIATE_TEST_SUITE_P(Rows, EngineLineTableTest, ::testing::ValuesIn(LineCases()),
                         [](const auto& test) { return std::string(test.param.label); });

TEST_F(EngineLinesTest, AddLineScoreFollowsTheTable) {
  const struct {
    int32_t total, points;
  } cases[] = {{-3, 0},  {0, 0},   {4, 0},   {5, 5},   {6, 7},   {7, 10},  {8, 16},
               {10, 20}, {11, 33}, {15, 45}, {16, 64}, {17, 68}, {36, 144}};
  for (const auto& c : cases) {
    state->score = 100;
    state->level = 7;
    AddLineScore(*state, c.total);
    EXPECT_EQ(state->score, 100 + c.points) << "total " << c.total;
    EXPECT_EQ(state->level, c.points == 0 ? 7 : 1) << "total " << c.total;
  }
}

TEST_F(EngineLinesTest, ScoringRaisesTheLevelAndWrapsInsteadOfOverflowing) {
  constexpr int32_t high = std::numeric_limits<int32_t>::max();
  constexpr int32_t low = std::numeric_limits<int32_t>::min();
  const struct {
    int32_t score, total, newScore, level;
  } cases[] = {{495, 5, 500, 2},
               {494, 5, 499, 1},
               {999, 5, 1004, 3},
               {high - 1, 5, low + 3, (low + 3) / 500 + 1},
               {0, high, -4, 1}};  // 4 x total wraps too
  for (const auto& c : cases) {
    state->score = c.score;
    state->level = 1;
    AddLineScore(*state, c.total);
    EXPECT_EQ(state->score, c.newScore) << "from " << c.score;
    EXPECT_EQ(state->level, c.level) << "from " << c.score;
  }
}

TEST_F(EngineLinesTest, ALineOfFiveAt495ReachesLevelTwo) {
  PlaceRow(*state, 4, "11111....");
  state->score = 495;
  state->level = 1;
  EXPECT_EQ(CheckLines(*state, 2, 4), 5);
  EXPECT_EQ(state->score, 500);
  EXPECT_EQ(state->level, 2);
}

TEST_F(EngineLinesTest, ABombClearsItsColourWithoutTheEraseSound) {
  ListenToSounds();
  state->soundOn = 1;
  PlaceRow(*state, 4, "1111B....");
  CellAt(*state, 0, 0).piece = 1;
  CellAt(*state, 8, 8).piece = 2;
  ASSERT_EQ(CheckLines(*state, 4, 4), 5);
  EraseMarkedCells(*state);

  const std::vector<Cell> left = {{8, 8}};
  EXPECT_EQ(OccupiedCells(*state), left);
  EXPECT_EQ(CellAt(*state, 8, 8).piece, 2);
  EXPECT_EQ(CellsMarked(*state, MARK_NONE).size(), 81u);
  EXPECT_TRUE(sounds.empty());
  // The flag stays set until the next check, spawn or search clears it.
  EXPECT_EQ(state->colourClearFlags[1], 1);
}

TEST_F(EngineLinesTest, AnErasePlaysItsSoundOnlyWhenNothingWasClearedByColour) {
  const struct {
    const char* row4;
    int32_t soundOn;
    size_t sounds;
  } cases[] = {
      {"11111...2", 1, 1},  // plain line
      {"11111...2", 0, 0},  // sound off
      {"B1111....", 1, 1},  // the bomb's colour has no piece outside the line
  };
  for (const auto& c : cases) {
    *state = GameState{};
    sounds.clear();
    ListenToSounds();
    state->soundOn = c.soundOn;
    PlaceRow(*state, 4, c.row4);
    ASSERT_EQ(CheckLines(*state, 4, 4), 5) << c.row4;
    EraseMarkedCells(*state);
    EXPECT_EQ(OccupiedCells(*state).size(),
              std::string(c.row4).find('2') == std::string::npos ? 0u : 1u);
    ASSERT_EQ(sounds.size(), c.sounds) << c.row4;
    if (c.sounds == 1) {
      EXPECT_EQ(sounds[0], u"\\Windows\\Dravik_erase.wav");
    }
  }
}

TEST_F(EngineLinesTest, StrangeStoredValuesStayInsideTheRecord) {
  // A loaded record may hold any piece code and any flags; nothing may index past the flags.
  for (int32_t column = 0; column < 4; ++column) CellAt(*state, column, 4).piece = -5;
  CellAt(*state, 4, 4).piece = PIECE_BOMB;
  CellAt(*state, 6, 6).piece = 5000;
  CellAt(*state, 7, 7).piece = 8;
  CellAt(*state, 8, 7).piece = -2;
  EXPECT_EQ(CheckLines(*state, 4, 4), 5);
  for (int32_t flag : state->colourClearFlags) EXPECT_EQ(flag, 0);

  state->colourClearFlags[8] = 1;
  EraseMarkedCells(*state);
  const std::vector<Cell> left = {{6, 6}, {8, 7}};
  EXPECT_EQ(OccupiedCells(*state), left) << "code 8 is cleared by its flag, the others stay";
}

TEST_F(EngineLinesTest, CheckDirectionAsksForTheSecondHalfOnlyAtAWildOrBomb) {
  const struct {
    const char* row4;
    int32_t column, length, second;
  } cases[] = {
      {"1111W2222", 4, 5, 1},  // the line ends at the wild ball and its run is five
      {"11111....", 4, 5, 0},  // a coloured ball
      {"111WWW222", 5, 6, 0},  // the run holds six
      {"111WWW222", 3, 6, 0},  // the line goes on past the wild ball
      {"11WW.....", 3, 0, 0},  // no line
  };
  for (const auto& c : cases) {
    *state = GameState{};
    PlaceRow(*state, 4, c.row4);
    int32_t second = 7;
    EXPECT_EQ(CheckDirection(*state, c.column, 4, -1, 0, second), c.length)
        << c.row4 << " at " << c.column;
    EXPECT_EQ(second, c.second) << c.row4 << " at " << c.column;
  }
}

}  // namespace
}  // namespace dravik_test
