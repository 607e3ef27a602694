// The board cursor's frame: drawn on the edge of its cell, above the pieces and the grow masks.
#include "engine/engine.h"
#include "shell/app_globals.h"
#include "shell/board_keys.h"
#include "shell/layout.h"
#include "shell/painting.h"

namespace {

// White: no tile, frame or background of the colour boards is, so it reads as the cursor's own.
constexpr COLORREF kCursorColour = 0x00FFFFFF;
constexpr COLORREF kBlack = 0x00000000;
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr int kThickness = 2;  // the tile's frame and the first pixel inside it

// The colour of the frame at (dx, dy) of its cell: white on the colour screens, dots of two
// pixels in black and white in turn on the grey ones, unlike any other frame there, and on a
// black-and-white screen, whose tiles show white.
COLORREF FrameColour(bool dotted, int dx, int dy) {
  if (!dotted) return kCursorColour;
  return ((dx + dy) / 2) % 2 == 0 ? kBlack : kWhite;
}

}  // namespace

// The outer pixel of the frame takes the place of the tile's own frame, which nothing else
// covers. The inner one lies on the edge of the piece picture, drawn one pixel inside the cell:
// it is drawn only where that picture shows its plain background (the colour of its corner),
// so the few pictures that reach their edge (the bomb's spark, the grey face) keep every pixel,
// and never on the selected cell, whose square fills the picture to its edge.
void DrawBoardCursor(HDC offscreen) {
  if (globals.gameState == nullptr || globals.cursorVisible == 0 ||
      IsOnBoard(globals.cursorColumn, globals.cursorRow) == 0) {
    return;
  }
  const GameState& state = *globals.gameState;
  const BoardCell& cell = CellAt(state, globals.cursorColumn, globals.cursorRow);
  const CellRect& r = cell.rect;
  const int size = r.right - r.left;
  const bool selected = state.selectionActive != 0 &&
                        state.selectedColumn == globals.cursorColumn &&
                        state.selectedRow == globals.cursorRow;
  HBITMAP picture = PictureOf(cell.piece);
  HDC source = picture != nullptr ? CreateCompatibleDC(offscreen) : nullptr;
  HGDIOBJ kept = source != nullptr ? SelectObject(source, picture) : nullptr;
  const COLORREF background = source != nullptr ? GetPixel(source, 0, 0) : CLR_INVALID;
  const bool dotted = IsGreyMode(globals.displayMode) || GetDeviceCaps(offscreen, BITSPIXEL) == 1;
  for (int dy = 0; dy < size; ++dy) {
    for (int dx = 0; dx < size; ++dx) {
      const bool outer = dx == 0 || dy == 0 || dx == size - 1 || dy == size - 1;
      const bool inner = !outer && (dx < kThickness || dy < kThickness || dx >= size - kThickness ||
                                    dy >= size - kThickness);
      if (!outer && !inner) continue;
      if (inner &&
          (selected || (source != nullptr && GetPixel(source, dx - 1, dy - 1) != background))) {
        continue;
      }
      SetPixel(offscreen, r.left + dx, r.top + dy, FrameColour(dotted, dx, dy));
    }
  }
  if (source != nullptr) {
    SelectObject(source, kept);
    DeleteDC(source);
  }
}
