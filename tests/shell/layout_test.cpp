// The display mode chosen from the screen, and each mode's sizes, rectangles and repaint range.
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "shell/app_globals.h"
#include "shell/painting.h"
#include "tests/shell/shell_pixels.h"
#include "tests/support/game_fixture.h"

namespace game_test {
namespace {

struct ScreenCase {
  int width, height, bitsPerPixel;
  int32_t displayMode;
  COLORREF textColour;
  int systemBrush;  // -1: the solid green brush
};

// The mode, the text colour and the brush from the screen's shape, height and depth; a screen
// taller than it is wide (an addition) takes modes 3 and 4 as a low one takes 1 and 2.
TEST(DisplayMode, FollowsTheScreensHeightAndDepth) {
  const ScreenCase cases[] = {
      {640, 480, 16, 0, kWhite, -1},
      {640, 241, 16, 0, kWhite, -1},
      {640, 240, 16, 1, kWhite, -1},
      {320, 240, 8, 1, kWhite, -1},
      {640, 240, 24, 1, kWhite, -1},
      {640, 240, 4, 2, kBlack, COLOR_BACKGROUND},
      {640, 240, 2, 2, kBlack, COLOR_BACKGROUND},
      {640, 241, 4, 0, kBlack, COLOR_BACKGROUND},  // large cells stay in colour on grey
      {640, 480, 2, 0, kBlack, COLOR_BACKGROUND},
      {640, 240, 1, 1, kBlack, SYS_COLOR_INDEX_FLAG | COLOR_STATIC},
      {640, 240, 32, 1, kBlack, SYS_COLOR_INDEX_FLAG | COLOR_STATIC},
      {640, 480, 32, 0, kBlack, SYS_COLOR_INDEX_FLAG | COLOR_STATIC},
      {640, 480, 1, 0, kBlack, SYS_COLOR_INDEX_FLAG | COLOR_STATIC},
      {240, 320, 16, 3, kWhite, -1},
      {240, 320, 8, 3, kWhite, -1},
      {480, 640, 24, 3, kWhite, -1},
      {240, 241, 16, 3, kWhite, -1},
      {200, 240, 16, 3, kWhite, -1},
      {240, 320, 4, 4, kBlack, COLOR_BACKGROUND},
      {240, 320, 2, 4, kBlack, COLOR_BACKGROUND},
      {240, 320, 1, 3, kBlack, SYS_COLOR_INDEX_FLAG | COLOR_STATIC},
      {240, 320, 32, 3, kBlack, SYS_COLOR_INDEX_FLAG | COLOR_STATIC},
      {320, 320, 16, 0, kWhite, -1},  // square is not taller than wide
      {241, 241, 4, 0, kBlack, COLOR_BACKGROUND},
      {240, 240, 4, 2, kBlack, COLOR_BACKGROUND},
      {320, 240, 4, 2, kBlack, COLOR_BACKGROUND},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.bitsPerPixel);
    GameOptions options;
    options.config.screenWidth = c.width;
    options.config.screenHeight = c.height;
    options.config.bitsPerPixel = c.bitsPerPixel;
    GameSession game(options);
    ASSERT_EQ(game.InstanceResult(), 0);
    EXPECT_EQ(globals.displayMode, c.displayMode);
    EXPECT_EQ(globals.textColour, c.textColour);
    if (c.systemBrush >= 0) {
      EXPECT_EQ(globals.hbrBackground, GetSysColorBrush(c.systemBrush));
      if (c.systemBrush == COLOR_BACKGROUND) {
        // A grey light enough for the black text (the desktop's teal shows a dark grey here).
        const COLORREF shown = game.ScreenPixel(4, 100);
        EXPECT_EQ(GetRValue(shown), GetGValue(shown));
        EXPECT_EQ(GetGValue(shown), GetBValue(shown));
        EXPECT_GE(GetRValue(shown), 128);
      }
    } else {
      EXPECT_NE(globals.hbrBackground, nullptr);
      EXPECT_NE(globals.hbrBackground, GetSysColorBrush(COLOR_BACKGROUND));
      // The solid brush is the board's green: left of the board, below the command bar.
      if (c.bitsPerPixel >= 16) {
        EXPECT_TRUE(Near(game.ScreenPixel(4, 100), kBoardGreen, 12));
      }
    }
    const int32_t cell = c.displayMode == 0 ? 40 : 20;
    EXPECT_EQ(globals.tileWidth, cell);
    EXPECT_EQ(globals.tileHeight, cell);
    EXPECT_EQ(globals.pieceWidth, cell - 2);
    EXPECT_EQ(globals.pieceHeight, cell - 2);
  }
}

bool SameRect(const RECT& r, const CellRect& expected) {
  return r.left == expected.left && r.top == expected.top && r.right == expected.right &&
         r.bottom == expected.bottom;
}

struct LayoutCase {
  int width, height, bitsPerPixel;
  CellRect board, score, logo;
  int32_t cell;
  int32_t repaintBottom;  // of rcScoreInvalidate; 0: that of rcScore, reaching further right
};

// Every cell, the score and the logo at the numbers of each mode.
TEST(Layout, EachModeHasItsCellsScoreAndLogo) {
  const LayoutCase cases[] = {
      {640, 480, 16, {16, 48, 376, 408}, {406, 368, 506, 408}, {406, 48, 626, 96}, 40, 0},
      {640, 240, 16, {16, 30, 196, 210}, {226, 190, 326, 210}, {226, 30, 446, 78}, 20, 0},
      {640, 240, 4, {16, 30, 196, 210}, {226, 190, 326, 210}, {226, 30, 446, 78}, 20, 0},
      {240, 320, 16, {30, 40, 210, 220}, {150, 235, 240, 250}, {10, 235, 170, 296}, 20, 296},
      {240, 320, 4, {30, 40, 210, 220}, {150, 235, 240, 250}, {10, 235, 170, 296}, 20, 296},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "screen " << c.width << "x" << c.height << " at " << c.bitsPerPixel);
    GameOptions options;
    options.config.screenWidth = c.width;
    options.config.screenHeight = c.height;
    options.config.bitsPerPixel = c.bitsPerPixel;
    GameSession game(options);
    ASSERT_EQ(game.InstanceResult(), 0);
    const GameState& state = game.Record();
    for (int column = 0; column < 9; ++column) {
      for (int row = 0; row < 9; ++row) {
        const CellRect& r = CellAt(state, column, row).rect;
        EXPECT_EQ(r.left, c.board.left + column * c.cell);
        EXPECT_EQ(r.top, c.board.top + row * c.cell);
        EXPECT_EQ(r.right, r.left + c.cell);
        EXPECT_EQ(r.bottom, r.top + c.cell);
      }
    }
    EXPECT_EQ(CellAt(state, 8, 8).rect.right, c.board.right);
    EXPECT_EQ(CellAt(state, 8, 8).rect.bottom, c.board.bottom);
    EXPECT_TRUE(SameRect(globals.rcScore, c.score));
    EXPECT_EQ(globals.rcScoreInvalidate.left, c.score.left);
    EXPECT_EQ(globals.rcScoreInvalidate.top, c.score.top);
    if (c.repaintBottom == 0) {
      // Beside the board it reaches further right, as far as the widest score (painting tests).
      EXPECT_EQ(globals.rcScoreInvalidate.bottom, c.score.bottom);
      EXPECT_GT(globals.rcScoreInvalidate.right, c.score.right);
      EXPECT_LT(globals.rcScoreInvalidate.right, 640);
    } else {
      // Under the board, down to the logo's bottom, where a wide score's number goes.
      EXPECT_EQ(globals.rcScoreInvalidate.bottom, c.repaintBottom);
      EXPECT_EQ(globals.rcScoreInvalidate.right, c.score.right);
    }
    EXPECT_TRUE(SameRect(globals.rcLogo, c.logo));
    EXPECT_EQ(globals.rcClient.right, c.width);
    EXPECT_EQ(globals.rcClient.bottom, c.height);
  }
}

// A record saved under the large layout shows in the small one: the rectangles are new.
TEST(Layout, ARecordSavedOnAnotherScreenIsLaidOutAfresh) {
  GameState saved = EmptyBoardRecord();
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 9; ++row) {
      CellAt(saved, column, row).rect =
          CellRect{16 + 40 * column, 48 + 40 * row, 56 + 40 * column, 88 + 40 * row};
    }
  }
  CellAt(saved, 4, 4).piece = 1;
  GameOptions options;
  options.config.screenHeight = 240;
  options.savedRecord = saved;
  GameSession game(options);
  ASSERT_EQ(game.InstanceResult(), 0);
  EXPECT_EQ(CellAt(game.Record(), 4, 4).piece, 1);
  const CellRect& r = CellAt(game.Record(), 4, 4).rect;
  EXPECT_EQ(r.left, 96);
  EXPECT_EQ(r.top, 110);
  EXPECT_EQ(r.right, 116);
  EXPECT_EQ(r.bottom, 130);
  // What is on screen follows: the red ball sits in the small cell, the large one shows none.
  EXPECT_GT(Red(game.ScreenPixel(106, 120)), 150);
  EXPECT_LT(Green(game.ScreenPixel(106, 120)), 100);
}

struct RangeCase {
  const char* what;
  int32_t mode;
  RECT paint;
  int firstColumn, firstRow, columnEnd, rowEnd;
};

TEST(RepaintRange, TruncatesTowardZeroAndClampsOnlyTheOuterEnds) {
  const RangeCase cases[] = {
      {"one cell's inner rectangle", 0, {137, 209, 175, 247}, 3, 4, 4, 5},
      {"a whole cell takes the next along", 0, {136, 208, 176, 248}, 3, 4, 5, 6},
      {"only the score: no column", 0, {406, 368, 506, 408}, 9, 8, 9, 9},
      {"ends less than a cell above the board", 0, {16, 0, 55, 20}, 0, 0, 1, 1},
      {"ends more than a cell above the board", 0, {16, 0, 55, 7}, 0, 0, 1, 0},
      {"left of the board, less than a cell", 0, {0, 48, 10, 88}, 0, 0, 1, 2},
      {"everything and beyond", 0, {-1000, -1000, 5000, 5000}, 0, 0, 9, 9},
      {"the whole client area", 1, {0, 0, 640, 240}, 0, 0, 9, 9},
      {"a small cell", 1, {36, 50, 56, 70}, 1, 1, 3, 3},
      {"the logo of the small modes", 2, {226, 30, 446, 78}, 10, 0, 9, 3},
      {"a cell of the portrait board", 3, {51, 61, 69, 79}, 1, 1, 2, 2},
      {"a whole portrait cell takes the next along", 4, {50, 60, 70, 80}, 1, 1, 3, 3},
      {"the whole portrait screen", 3, {0, 0, 240, 320}, 0, 0, 9, 9},
      {"the score and logo under the board: no row", 4, {10, 235, 240, 296}, 0, 9, 9, 9},
      {"ends less than a cell above the portrait board", 3, {30, 0, 49, 21}, 0, 0, 1, 1},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAppGlobals();
    globals.displayMode = c.mode;
    int firstColumn = -7, firstRow = -7, columnEnd = -7, rowEnd = -7;
    GetRepaintRange(c.paint, firstColumn, firstRow, columnEnd, rowEnd);
    EXPECT_EQ(firstColumn, c.firstColumn);
    EXPECT_EQ(firstRow, c.firstRow);
    EXPECT_EQ(columnEnd, c.columnEnd);
    EXPECT_EQ(rowEnd, c.rowEnd);
  }
  ResetAppGlobals();
}

}  // namespace
}  // namespace game_test
