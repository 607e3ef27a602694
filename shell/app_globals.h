// The application-wide variables: window handles, display mode, bitmaps, layout, animation state.
#pragma once

#include <cstdint>

#include "engine/record.h"
#include "platform/gdi.h"
#include "platform/window.h"

// The cells filled by the last spawn, in board order, and the phase of their grow animation.
struct SpawnCell {
  int32_t column;
  int32_t row;
};
struct SpawnList {
  int32_t count;        // 0 to 81; 0 at start-up
  SpawnCell cells[81];  // row by row from row 0, each row from column 0 to 8
  int32_t phase;        // grow phase 0, 1, 2
};

inline constexpr int32_t PIECE_BITMAP_COUNT = 7;

struct AppGlobals {
  HINSTANCE hInstance;
  WCHAR szTitle[80];  // string 200: class name, title, caption of the card-library box
  HWND hwndMain;
  HWND hwndCommandBar;
  HMODULE hCardLibrary;
  int32_t displayMode;  // DISPLAY_MODE_LARGE, _SMALL, ... (shell/layout.h)
  HBRUSH hbrBackground;
  COLORREF textColour;   // the score's colour
  HFONT hFont;           // the score's font
  GameState* gameState;  // the one record, owned from InitGameData to OnDestroy

  int32_t tileWidth;
  int32_t tileHeight;
  int32_t pieceWidth;
  int32_t pieceHeight;
  HBITMAP hbmPiece[PIECE_BITMAP_COUNT];  // piece codes 1 to 7
  HBITMAP hbmWild;
  HBITMAP hbmBomb;
  HBITMAP hbmTile;
  HBITMAP hbmSelection;

  RECT rcClient;
  RECT rcScore;
  RECT rcScoreInvalidate;
  RECT rcLogo;

  int32_t growActive;        // the grow animation runs
  int32_t lineCheckPending;  // the spawned cells still await their line check
  int32_t gameCounted;       // the game on the board is counted; the next New only deals
  SpawnList spawnList;
  MovePath movePath;  // the route of the piece being animated

  // Additions the handheld did not have: the board cursor of the keys and the shapes setting.
  int32_t cursorVisible;  // the cursor shows (from the first cursor key to the next pen)
  int32_t cursorColumn;   // its cell while it shows
  int32_t cursorRow;
  int32_t showShapes;  // each colour's shape drawn on its balls in modes 0, 1 and 3
  HBITMAP hbmShape[PIECE_BITMAP_COUNT];  // those shapes for piece codes 1 to 7 (modes 0, 1, 3)
  // The read-aloud setting the player chose in Options, in this run or an earlier one (saved
  // as "Speak"): 1 or 0, or -1 when never chosen (the device's own setting stands).
  int32_t readAloud;
};

// The one set of application-wide variables; starts as zero, as static variables do.
extern AppGlobals globals;

// Sets every member back to zero (for tests that run the game more than once in a process).
void ResetAppGlobals();
