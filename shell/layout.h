// The fixed numbers of each display mode: cell and piece sizes, board origin and bitmap ids.
#pragma once

#include <cstdint>

// The display modes, chosen at start-up by the screen's shape, height and depth.
inline constexpr int32_t DISPLAY_MODE_LARGE = 0;  // 40-pixel cells in colour
inline constexpr int32_t DISPLAY_MODE_SMALL = 1;  // 20-pixel cells in colour
inline constexpr int32_t DISPLAY_MODE_GREY = 2;   // 20-pixel cells in black and white, grey screens
inline constexpr int32_t DISPLAY_MODE_PORTRAIT = 3;       // 20-pixel cells in colour, score below
inline constexpr int32_t DISPLAY_MODE_PORTRAIT_GREY = 4;  // the same in black and white
inline constexpr int32_t DISPLAY_MODE_COUNT = 5;          // modes 0 to 4

// Whether `displayMode` draws the black-and-white shapes of grey screens.
inline bool IsGreyMode(int32_t displayMode) {
  return displayMode == DISPLAY_MODE_GREY || displayMode == DISPLAY_MODE_PORTRAIT_GREY;
}

// Where a mode puts the score and the title logo.
enum class ScorePlace {
  BesideBoard,  // right of the board: the logo beside row 0, the score beside row 8
  BelowBoard,   // under the board: the logo on the left, the score on the right
};

struct DisplayModeLayout {
  int32_t tileSize;   // cells are square
  int32_t pieceSize;  // two pixels smaller than the cell
  int32_t originX;    // left and top of cell (0, 0)
  int32_t originY;
  unsigned tileId;
  unsigned selectionId;
  unsigned pieceFirstId;  // piece codes 1 to 7 are this id and the six after it
  unsigned wildId;
  unsigned bombId;
  unsigned growFirstId;   // phases 0, 1 and 2 are this id and the two after it
  unsigned shapeFirstId;  // the shapes on the balls for codes 1 to 7; 0: none (grey screens)
  ScorePlace scorePlace;
};

// The layout of `displayMode`; a mode outside 0 to 4 gets that of DISPLAY_MODE_LARGE.
const DisplayModeLayout& LayoutOfMode(int32_t displayMode);
