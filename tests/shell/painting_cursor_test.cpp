// The board cursor on screen in each mode: its frame's pixels, and every other pixel left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/window.h"
#include "shell/app_globals.h"
#include "shell/layout.h"
#include "shell/painting.h"
#include "tests/shell/help_pictures.h"
#include "tests/shell/painting_cases.h"
#include "tests/shell/shell_pixels.h"
#include "tests/support/game_fixture.h"

namespace game_test {
namespace {

// The display modes, and a black-and-white screen: it shows the colour board with its tiles
// white, where a white frame would not show.
const ModeCase kCursorModes[] = {
    kModes[0], kModes[1], kModes[2], kModes[3], kModes[4], {"mode0_1bit", 640, 480, 1, 0},
};

// The screen pixels of cell (column, row), row by row.
std::vector<COLORREF> CellPixels(GameSession& game, int column, int row) {
  const CellRect& r = CellAt(game.Record(), column, row).rect;
  std::vector<COLORREF> pixels;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) pixels.push_back(game.ScreenPixel(x, y));
  }
  return pixels;
}

bool OnOuterRing(int dx, int dy, int size) {
  return dx < 1 || dy < 1 || dx >= size - 1 || dy >= size - 1;
}
bool OnInnerRing(int dx, int dy, int size) {
  return !OnOuterRing(dx, dy, size) && (dx < 2 || dy < 2 || dx >= size - 2 || dy >= size - 2);
}

// What the cursor's frame shows at (dx, dy) of its cell.
COLORREF FrameColour(const ModeCase& c, int dx, int dy) {
  if (!IsGreyMode(c.mode) && c.bitsPerPixel != 1) return kWhite;
  return ((dx + dy) / 2) % 2 == 0 ? kBlack : kWhite;
}

void Key(GameSession& game, UINT key) {
  game.Device().PressKey(key);
  game.Pump();
}

TEST(CursorPainting, AFrameOnTheCellsEdgeThatHidesNoPixelOfThePieceOrTheSelection) {
  for (const ModeCase& c : kCursorModes) {
    SCOPED_TRACE(c.name);
    GameSession game(OptionsFor(c, EveryPieceRecord()));
    ASSERT_EQ(globals.displayMode, c.mode);
    game.Pump();
    const int size = c.mode == 0 ? 40 : 20;

    // Each kind of piece, and the selected ball: before and with the cursor on it.
    std::vector<std::pair<int, int>> cells;
    for (int column = 0; column < BOARD_SIZE; ++column) cells.push_back({column, 4});
    cells.push_back({2, 7});
    for (auto [column, row] : cells) {
      SCOPED_TRACE("cell " + std::to_string(column) + ", " + std::to_string(row));
      const std::vector<COLORREF> before = CellPixels(game, column, row);
      globals.cursorVisible = 1;
      globals.cursorColumn = column;
      globals.cursorRow = row;
      const CellRect& r = CellAt(game.Record(), column, row).rect;
      const RECT whole{r.left, r.top, r.right, r.bottom};
      InvalidateRect(game.Window(), &whole, FALSE);
      game.Pump();
      const std::vector<COLORREF> after = CellPixels(game, column, row);
      // The frame: the tile's own frame always; the pixel inside it wherever the picture
      // shows its plain background there (its corner's colour), never on the selection.
      const bool selected = column == 2 && row == 7;
      HBITMAP picture = PictureOf(CellAt(game.Record(), column, row).piece);
      const COLORREF corner = picture != nullptr ? BitmapPixel(picture, 0, 0) : CLR_INVALID;
      const COLORREF background = before[static_cast<size_t>(1 * size + 1)];
      const auto plainThere = [&](int dx, int dy) {
        return picture == nullptr || BitmapPixel(picture, dx - 1, dy - 1) == corner;
      };
      int wrong = 0;
      for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
          const size_t i = static_cast<size_t>(dy * size + dx);
          const bool frame = OnOuterRing(dx, dy, size) ||
                             (OnInnerRing(dx, dy, size) && !selected && plainThere(dx, dy));
          // Whatever the frame covers inside the tile's frame showed the plain background.
          if (frame && !OnOuterRing(dx, dy, size)) {
            EXPECT_EQ(before[i], background);
          }
          const COLORREF want = frame ? FrameColour(c, dx, dy) : before[i];
          if (after[i] != want && ++wrong <= 3) {
            ADD_FAILURE() << "pixel " << dx << ", " << dy << ": " << std::hex << after[i]
                          << " instead of " << want;
          }
        }
      }
      EXPECT_EQ(wrong, 0);
      globals.cursorVisible = 0;
      InvalidateRect(game.Window(), &whole, FALSE);
      game.Pump();
      EXPECT_EQ(CellPixels(game, column, row), before) << "hidden again, the cell is as before";
    }
  }
}

TEST(CursorPainting, ScreenshotsOfTheCursorInEveryMode) {
  for (const ModeCase& c : kCursorModes) {
    SCOPED_TRACE(c.name);
    GameSession game(OptionsFor(c, EveryPieceRecord()));
    game.Pump();
    // From the selected ball (2, 7) up three rows onto the cross of row 4.
    for (UINT key : {VK_UP, VK_UP, VK_UP, VK_RIGHT}) Key(game, key);
    EXPECT_EQ(globals.cursorColumn, 3);
    EXPECT_EQ(globals.cursorRow, 4);
    EXPECT_EQ(game.ScreenPixel(CellAt(game.Record(), 3, 4).rect.left,
                               CellAt(game.Record(), 3, 4).rect.top + 4),
              FrameColour(c, 0, 4));
    EXPECT_TRUE(game.SaveScreen(std::string("shell_cursor_") + c.name));
    // Back on the selected ball, then on the bomb.
    for (UINT key : {VK_LEFT, VK_DOWN, VK_DOWN, VK_DOWN}) Key(game, key);
    EXPECT_TRUE(game.SaveScreen(std::string("shell_cursor_selected_") + c.name));
    for (UINT key : {VK_END, VK_UP, VK_UP, VK_UP}) Key(game, key);
    EXPECT_EQ(globals.cursorColumn, 8);
    EXPECT_EQ(globals.cursorRow, 4);
    EXPECT_TRUE(game.SaveScreen(std::string("shell_cursor_bomb_") + c.name));
  }
}

// The help page's picture of the cursor (help/cursor.png, drawn by the art program) is what
// the large board shows: three cells with a red, a green and a blue ball, the cursor on the
// middle one, pixel for pixel on a screen that keeps every colour.
TEST(CursorPainting, TheHelpPagesPictureIsTheCursorAsTheBoardDrawsIt) {
  const platform::Surface picture = HelpPicture("cursor.png");
  ASSERT_EQ(picture.width, 120);
  ASSERT_EQ(picture.height, 40);
  GameState record = EmptyBoardRecord();
  CellAt(record, 3, 2).piece = 1;
  CellAt(record, 4, 2).piece = 3;
  CellAt(record, 5, 2).piece = 2;
  GameSession game(OptionsFor({"mode0_32bit", 640, 480, 32, 0}, record));
  ASSERT_EQ(globals.displayMode, 0);
  globals.cursorVisible = 1;
  globals.cursorColumn = 4;
  globals.cursorRow = 2;
  InvalidateRect(game.Window(), nullptr, FALSE);
  game.Pump();
  const CellRect& first = CellAt(game.Record(), 3, 2).rect;
  int wrong = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const COLORREF drawn = platform::ColourFromPixel(picture.Row(y)[x]);
      const COLORREF shown = game.ScreenPixel(first.left + x, first.top + y);
      if (shown != drawn && wrong++ < 5) {
        ADD_FAILURE() << "at " << x << ", " << y << " the board shows " << std::hex << shown
                      << ", the help's picture " << drawn;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace game_test
