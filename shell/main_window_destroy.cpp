// WM_DESTROY: the record saved first, then every object of the run released, the record last.
#include <cstdlib>

#include "platform/process.h"
#include "shell/app_globals.h"
#include "shell/main_window.h"
#include "storage/saved_state.h"

namespace {

void DeleteBitmap(HBITMAP& bitmap) {
  if (bitmap != nullptr) DeleteObject(bitmap);
  bitmap = nullptr;
}

}  // namespace

LRESULT OnDestroy(HWND /*hwnd*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  // A start abandoned before the record existed saves nothing: the stored record stays.
  if (globals.gameState != nullptr) SaveGameState(*globals.gameState);
  if (globals.gameState != nullptr) SaveShowShapes(globals.showShapes);

  for (HBITMAP& piece : globals.hbmPiece) DeleteBitmap(piece);
  DeleteBitmap(globals.hbmTile);
  DeleteBitmap(globals.hbmSelection);
  DeleteBitmap(globals.hbmWild);
  DeleteBitmap(globals.hbmBomb);
  for (HBITMAP& shape : globals.hbmShape) DeleteBitmap(shape);

  if (globals.hCardLibrary != nullptr) FreeLibrary(globals.hCardLibrary);
  globals.hCardLibrary = nullptr;
  if (globals.hFont != nullptr) DeleteObject(globals.hFont);
  globals.hFont = nullptr;
  // A system colour brush too: the device leaves it alone.
  if (globals.hbrBackground != nullptr) DeleteObject(globals.hbrBackground);
  globals.hbrBackground = nullptr;

  std::free(globals.gameState);
  globals.gameState = nullptr;

  PostQuitMessage(0);
  return 0;
}
