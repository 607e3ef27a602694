// The shapes on the coloured balls, for players who tell the colours apart poorly.
#include "engine/engine.h"
#include "platform/gdi.h"
#include "shell/app_globals.h"
#include "shell/painting.h"

namespace {
constexpr COLORREF kShapeTransparent = 0x00FF00FF;  // magenta round every shape
}  // namespace

void DrawPieceShape(HDC destination, int column, int row) {
  if (globals.showShapes == 0 || globals.gameState == nullptr) return;
  const BoardCell& cell = CellAt(*globals.gameState, column, row);
  if (cell.piece < PIECE_COLOUR_FIRST || cell.piece > PIECE_COLOUR_LAST) return;
  HBITMAP shape = globals.hbmShape[cell.piece - PIECE_COLOUR_FIRST];
  if (shape == nullptr) return;  // grey screens: the pieces are shapes already
  BITMAP info{};
  if (GetObjectW(shape, sizeof info, &info) == 0) return;
  // Centred on the piece picture, which lies one pixel inside the cell.
  const int x = cell.rect.left + 1 + (globals.pieceWidth - info.bmWidth) / 2;
  const int y = cell.rect.top + 1 + (globals.pieceHeight - info.bmHeight) / 2;
  TransparentImage(destination, x, y, info.bmWidth, info.bmHeight, shape, 0, 0, info.bmWidth,
                   info.bmHeight, kShapeTransparent);
}
