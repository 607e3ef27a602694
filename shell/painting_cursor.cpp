// The board cursor's frame: drawn on the edge of its cell, above the pieces and the grow masks.
#include "engine/engine.h"
#include "shell/app_globals.h"
#include "shell/board_keys.h"

namespace {

constexpr COLORREF kCursorColour = 0x00FFFFFF;  // white: nothing else on the colour boards is
constexpr COLORREF kBlack = 0x00000000;
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr int kThickness = 1;  // the tile's own frame: every picture is drawn inside it

// Whether (dx, dy) of a cell `size` pixels wide lies on the cursor's frame.
bool OnFrame(int dx, int dy, int size) {
  return dx < kThickness || dy < kThickness || dx >= size - kThickness ||
         dy >= size - kThickness;
}

}  // namespace

// The frame takes the place of the tile's own one-pixel frame. The piece and the selection are
// drawn one pixel inside the cell and some reach their picture's edge (the bomb's spark, the
// grey screen's face, the selection's square), so anything thicker would hide a part of them.
void DrawBoardCursor(HDC offscreen) {
  if (globals.gameState == nullptr || globals.cursorVisible == 0 ||
      IsOnBoard(globals.cursorColumn, globals.cursorRow) == 0) {
    return;
  }
  const CellRect& r = CellAt(*globals.gameState, globals.cursorColumn, globals.cursorRow).rect;
  const int size = r.right - r.left;
  if (globals.displayMode == 2) {
    // Grey screens: dots of two pixels, black and white in turn, unlike any other frame.
    for (int dy = 0; dy < size; ++dy) {
      for (int dx = 0; dx < size; ++dx) {
        if (!OnFrame(dx, dy, size)) continue;
        SetPixel(offscreen, r.left + dx, r.top + dy, ((dx + dy) / 2) % 2 == 0 ? kBlack : kWhite);
      }
    }
    return;
  }
  HBRUSH brush = CreateSolidBrush(kCursorColour);
  const RECT strips[4] = {
      {r.left, r.top, r.right, r.top + kThickness},
      {r.left, r.bottom - kThickness, r.right, r.bottom},
      {r.left, r.top + kThickness, r.left + kThickness, r.bottom - kThickness},
      {r.right - kThickness, r.top + kThickness, r.right, r.bottom - kThickness},
  };
  for (const RECT& strip : strips) FillRect(offscreen, &strip, brush);
  DeleteObject(brush);
}
