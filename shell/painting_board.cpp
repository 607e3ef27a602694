// The board's layers: tiles, pieces, the selection overlay and the grow masks of new pieces.
#include "engine/engine.h"
#include "platform/resources.h"
#include "shell/app_globals.h"
#include "shell/layout.h"
#include "shell/painting.h"

namespace {

constexpr COLORREF kSelectionTransparent = 0x00FFFFFF;  // white
constexpr COLORREF kGrowTransparent = 0x0000FF00;       // pure green

}  // namespace

// A damaged saved record can hold any number in a cell: it shows its tile.
HBITMAP PictureOf(int32_t piece) {
  if (piece == PIECE_WILD) return globals.hbmWild;
  if (piece == PIECE_BOMB) return globals.hbmBomb;
  if (piece >= PIECE_COLOUR_FIRST && piece <= PIECE_COLOUR_LAST) {
    return globals.hbmPiece[piece - PIECE_COLOUR_FIRST];
  }
  return nullptr;
}

void DrawBoard(HDC offscreen, const RECT& paint) {
  if (globals.gameState == nullptr) return;
  const GameState& state = *globals.gameState;
  HDC source = CreateCompatibleDC(offscreen);
  int firstColumn = 0, firstRow = 0, columnEnd = 0, rowEnd = 0;
  GetRepaintRange(paint, firstColumn, firstRow, columnEnd, rowEnd);

  if (globals.hbmTile != nullptr) {
    HGDIOBJ kept = SelectObject(source, globals.hbmTile);
    for (int row = firstRow; row < rowEnd; ++row) {
      for (int column = firstColumn; column < columnEnd; ++column) {
        const CellRect& rect = CellAt(state, column, row).rect;
        BitBlt(offscreen, rect.left, rect.top, globals.tileWidth, globals.tileHeight, source, 0, 0,
               SRCCOPY);
      }
    }
    SelectObject(source, kept);
  }

  for (int row = firstRow; row < rowEnd; ++row) {
    for (int column = firstColumn; column < columnEnd; ++column) {
      DrawPiece(offscreen, source, column, row);
    }
  }

  // Drawn wherever the selected cell lies: only what falls in the paint rectangle shows.
  if (state.selectionActive != 0 && globals.hbmSelection != nullptr &&
      IsOnBoard(state.selectedColumn, state.selectedRow) != 0) {
    const CellRect& rect = CellAt(state, state.selectedColumn, state.selectedRow).rect;
    TransparentImage(offscreen, rect.left + 1, rect.top + 1, globals.pieceWidth,
                     globals.pieceHeight, globals.hbmSelection, 0, 0, globals.pieceWidth,
                     globals.pieceHeight, kSelectionTransparent);
  }
  DeleteDC(source);
}

void DrawPiece(HDC destination, HDC source, int column, int row) {
  if (globals.gameState == nullptr) return;
  const BoardCell& cell = CellAt(*globals.gameState, column, row);
  if (cell.piece == PIECE_EMPTY) return;
  HBITMAP picture = PictureOf(cell.piece);
  if (picture == nullptr) return;
  HGDIOBJ kept = SelectObject(source, picture);
  BitBlt(destination, cell.rect.left + 1, cell.rect.top + 1, globals.pieceWidth,
         globals.pieceHeight, source, 0, 0, SRCCOPY);
  SelectObject(source, kept);
  DrawPieceShape(destination, column, row);
}

void DrawGrowOverlay(HDC offscreen) {
  if (globals.growActive == 0 || globals.gameState == nullptr) return;
  const SpawnList& spawned = globals.spawnList;
  const unsigned first = LayoutOfMode(globals.displayMode).growFirstId;
  HBITMAP mask = LoadBitmapW(globals.hInstance,
                             MAKEINTRESOURCEW(first + static_cast<unsigned>(spawned.phase)));
  if (mask == nullptr) return;
  const int32_t count = spawned.count < 0 ? 0 : (spawned.count > 81 ? 81 : spawned.count);
  for (int32_t i = 0; i < count; ++i) {
    const SpawnCell& spawn = spawned.cells[i];
    if (IsOnBoard(spawn.column, spawn.row) == 0) continue;
    const CellRect& rect = CellAt(*globals.gameState, spawn.column, spawn.row).rect;
    TransparentImage(offscreen, rect.left, rect.top, globals.tileWidth, globals.tileHeight, mask, 0,
                     0, globals.tileWidth, globals.tileHeight, kGrowTransparent);
  }
  DeleteObject(mask);
}
