// Sizes, bitmaps and rectangles of the board in each display mode, and the cells a paint reaches.
#include "shell/layout.h"

#include "platform/resources.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/painting.h"

namespace {

// By display mode, in their order.
constexpr DisplayModeLayout kModes[DISPLAY_MODE_COUNT] = {
    // DISPLAY_MODE_LARGE
    {.tileSize = 40,
     .pieceSize = 38,
     .originX = 16,
     .originY = 48,
     .tileId = IDB_TILE_0,
     .selectionId = IDB_SELECTION_0,
     .pieceFirstId = IDB_PIECE_FIRST_0,
     .wildId = IDB_WILD_0,
     .bombId = IDB_BOMB_0,
     .growFirstId = IDB_GROW_FIRST_0,
     .shapeFirstId = IDB_SHAPE_FIRST_0,
     .scorePlace = ScorePlace::BesideBoard},
    // DISPLAY_MODE_SMALL
    {.tileSize = 20,
     .pieceSize = 18,
     .originX = 16,
     .originY = 30,
     .tileId = IDB_TILE_1,
     .selectionId = IDB_SELECTION_1,
     .pieceFirstId = IDB_PIECE_FIRST_1,
     .wildId = IDB_WILD_1,
     .bombId = IDB_BOMB_1,
     .growFirstId = IDB_GROW_FIRST_1,
     .shapeFirstId = IDB_SHAPE_FIRST_1,
     .scorePlace = ScorePlace::BesideBoard},
    // DISPLAY_MODE_GREY: grey screens use the light grey grow masks of DISPLAY_MODE_SMALL over
    // their white tiles; their pieces are shapes already.
    {.tileSize = 20,
     .pieceSize = 18,
     .originX = 16,
     .originY = 30,
     .tileId = IDB_TILE_2,
     .selectionId = IDB_SELECTION_2,
     .pieceFirstId = IDB_PIECE_FIRST_2,
     .wildId = IDB_WILD_2,
     .bombId = IDB_BOMB_2,
     .growFirstId = IDB_GROW_FIRST_1,
     .shapeFirstId = 0,
     .scorePlace = ScorePlace::BesideBoard},
    // DISPLAY_MODE_PORTRAIT: the pictures and masks of DISPLAY_MODE_SMALL, the board further
    // in and the score and logo under it.
    {.tileSize = 20,
     .pieceSize = 18,
     .originX = 30,
     .originY = 40,
     .tileId = IDB_TILE_1,
     .selectionId = IDB_SELECTION_1,
     .pieceFirstId = IDB_PIECE_FIRST_1,
     .wildId = IDB_WILD_1,
     .bombId = IDB_BOMB_1,
     .growFirstId = IDB_GROW_FIRST_1,
     .shapeFirstId = IDB_SHAPE_FIRST_1,
     .scorePlace = ScorePlace::BelowBoard},
    // DISPLAY_MODE_PORTRAIT_GREY: the pictures and masks of DISPLAY_MODE_GREY.
    {.tileSize = 20,
     .pieceSize = 18,
     .originX = 30,
     .originY = 40,
     .tileId = IDB_TILE_2,
     .selectionId = IDB_SELECTION_2,
     .pieceFirstId = IDB_PIECE_FIRST_2,
     .wildId = IDB_WILD_2,
     .bombId = IDB_BOMB_2,
     .growFirstId = IDB_GROW_FIRST_1,
     .shapeFirstId = 0,
     .scorePlace = ScorePlace::BelowBoard},
};

// Beside the board.
constexpr int32_t kScoreGap = 30;  // from the board's right edge to the score and the logo
constexpr int32_t kScoreWidth = 100;
constexpr int32_t kLogoWidth = 220;
constexpr int32_t kLogoHeight = 48;
// Below the board.
constexpr int32_t kBelowGap = 15;  // from the board's bottom edge to the score and logo
constexpr int32_t kBelowLogoLeft = 10;
constexpr int32_t kBelowColumn = 6;   // the logo ends at its right edge, the score starts
constexpr int32_t kBelowRight = 240;  // at its left edge; the score ends at the right here
constexpr int32_t kBelowScoreHeight = 15;
constexpr int32_t kBelowBottom = 296;  // of the logo and of the score's repaint

// rcScore, rcScoreInvalidate and rcLogo right of the finished board.
void PlaceBesideBoard(const GameState& state) {
  const CellRect& lastColumnLastRow = CellAt(state, BOARD_SIZE - 1, BOARD_SIZE - 1).rect;
  const CellRect& lastColumnFirstRow = CellAt(state, BOARD_SIZE - 1, 0).rect;
  globals.rcScore.left = lastColumnLastRow.right + kScoreGap;
  globals.rcScore.right = globals.rcScore.left + kScoreWidth;
  globals.rcScore.top = lastColumnLastRow.top;
  globals.rcScore.bottom = lastColumnLastRow.bottom;
  globals.rcScoreInvalidate = globals.rcScore;
  // Wide enough for every score the record can hold, which DrawScore lets grow to the right.
  const int32_t widest = WidestScoreWidth();
  if (globals.rcScoreInvalidate.right - globals.rcScoreInvalidate.left < widest) {
    globals.rcScoreInvalidate.right = globals.rcScoreInvalidate.left + widest;
  }
  globals.rcLogo.left = lastColumnFirstRow.right + kScoreGap;
  globals.rcLogo.right = globals.rcLogo.left + kLogoWidth;
  globals.rcLogo.top = lastColumnFirstRow.top;
  globals.rcLogo.bottom = globals.rcLogo.top + kLogoHeight;
}

// rcScore, rcScoreInvalidate and rcLogo under the finished board.
void PlaceBelowBoard(const GameState& state) {
  const int32_t top = CellAt(state, 0, BOARD_SIZE - 1).rect.bottom + kBelowGap;
  globals.rcLogo.left = kBelowLogoLeft;
  globals.rcLogo.right = CellAt(state, kBelowColumn, 0).rect.right;
  globals.rcLogo.top = top;
  globals.rcLogo.bottom = kBelowBottom;
  globals.rcScore.left = CellAt(state, kBelowColumn, 0).rect.left;
  globals.rcScore.right = kBelowRight;
  globals.rcScore.top = top;
  globals.rcScore.bottom = top + kBelowScoreHeight;
  // Down to the logo's bottom: room for the score's second line (DrawScore).
  globals.rcScoreInvalidate = globals.rcScore;
  globals.rcScoreInvalidate.bottom = kBelowBottom;
}

HBITMAP LoadResourceBitmap(unsigned id) {
  return LoadBitmapW(globals.hInstance, MAKEINTRESOURCEW(id));
}

}  // namespace

const DisplayModeLayout& LayoutOfMode(int32_t displayMode) {
  if (displayMode < 0 || displayMode >= DISPLAY_MODE_COUNT) return kModes[DISPLAY_MODE_LARGE];
  return kModes[displayMode];
}

void LoadBitmapSet() {
  const DisplayModeLayout& mode = LayoutOfMode(globals.displayMode);
  globals.tileWidth = mode.tileSize;
  globals.tileHeight = mode.tileSize;
  globals.pieceWidth = mode.pieceSize;
  globals.pieceHeight = mode.pieceSize;
  for (int32_t n = 1; n <= PIECE_BITMAP_COUNT; ++n) {
    globals.hbmPiece[n - 1] = LoadResourceBitmap(mode.pieceFirstId + static_cast<unsigned>(n - 1));
  }
  globals.hbmTile = LoadResourceBitmap(mode.tileId);
  globals.hbmSelection = LoadResourceBitmap(mode.selectionId);
  globals.hbmWild = LoadResourceBitmap(mode.wildId);
  globals.hbmBomb = LoadResourceBitmap(mode.bombId);
  // An addition: the shapes on the balls, loaded whether or not they are shown now, since the
  // Options dialog can switch them on at any time.
  for (int32_t n = 1; n <= PIECE_BITMAP_COUNT && mode.shapeFirstId != 0; ++n) {
    globals.hbmShape[n - 1] = LoadResourceBitmap(mode.shapeFirstId + static_cast<unsigned>(n - 1));
  }
}

void ComputeLayout() {
  if (globals.gameState == nullptr) return;
  const DisplayModeLayout& mode = LayoutOfMode(globals.displayMode);
  GameState& state = *globals.gameState;
  for (int32_t column = 0; column < BOARD_SIZE; ++column) {
    for (int32_t row = 0; row < BOARD_SIZE; ++row) {
      CellRect& rect = CellAt(state, column, row).rect;
      rect.left = mode.originX + column * mode.tileSize;
      rect.top = mode.originY + row * mode.tileSize;
      rect.right = rect.left + mode.tileSize;
      rect.bottom = rect.top + mode.tileSize;
    }
  }
  GetClientRect(globals.hwndMain, &globals.rcClient);
  if (mode.scorePlace == ScorePlace::BelowBoard) {
    PlaceBelowBoard(state);
  } else {
    PlaceBesideBoard(state);
  }
}

void GetRepaintRange(const RECT& paint, int& firstColumn, int& firstRow, int& columnEnd,
                     int& rowEnd) {
  const DisplayModeLayout& mode = LayoutOfMode(globals.displayMode);
  // C++ division truncates toward zero: a rectangle ending less than a cell above the board
  // still reaches row 0.
  firstColumn = (paint.left - mode.originX) / mode.tileSize;
  firstRow = (paint.top - mode.originY) / mode.tileSize;
  columnEnd = (paint.right - mode.originX) / mode.tileSize + 1;
  rowEnd = (paint.bottom - mode.originY) / mode.tileSize + 1;
  if (columnEnd > BOARD_SIZE) columnEnd = BOARD_SIZE;
  if (rowEnd > BOARD_SIZE) rowEnd = BOARD_SIZE;
  if (firstColumn < 0) firstColumn = 0;
  if (firstRow < 0) firstRow = 0;
}
