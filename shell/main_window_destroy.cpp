// WM_DESTROY: the game settled and the record saved first, then every object of the run
// released, the record last.
#include <cstdlib>

#include "engine/engine.h"
#include "engine/turn_controller.h"
#include "platform/process.h"
#include "shell/app_globals.h"
#include "shell/main_window.h"
#include "shell/sound_effects.h"
#include "storage/read_aloud.h"
#include "storage/saved_state.h"

namespace {

void DeleteBitmap(HBITMAP& bitmap) {
  if (bitmap != nullptr) DeleteObject(bitmap);
  bitmap = nullptr;
}

// Brings the record to a moment the game could have reached by playing on, where every game
// on it is counted once, before it is saved: a move under way is finished as its ticks would
// finish it (the piece on its target, its lines or the new pieces), the line check owed to the
// grown pieces runs now (so a board they fill is saved full, a game the next start ends and
// counts), and a game already counted, whose New command was still to come or still under
// way, gets its new deal now, so it never comes back to be counted again. A saved record thus
// never holds a half-made move or a counted game. The window is going: none of it is heard,
// and nothing of it is painted.
void SettleGame(HWND hwnd, GameState& state) {
  HushSoundEffects(true);
  FinishMoveAtOnce(hwnd);
  RunPendingLineCheck(hwnd);
  HushSoundEffects(false);
  if (globals.gameCounted != 0) {
    NewGame(state);
    globals.gameCounted = 0;
  }
}

}  // namespace

LRESULT OnDestroy(HWND hwnd, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  // A start abandoned before the record existed saves nothing: the stored record stays.
  if (globals.gameState != nullptr) {
    SettleGame(hwnd, *globals.gameState);
    SaveGameState(*globals.gameState);
    SaveShowShapes(globals.showShapes);
    if (globals.readAloud >= 0) SaveReadAloud(globals.readAloud);
  }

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
