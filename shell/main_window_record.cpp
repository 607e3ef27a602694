// The one record: allocated, cleared of animation state, loaded and laid out at start-up.
#include <cstdlib>

#include "engine/engine.h"
#include "engine/turn_controller.h"
#include "shell/app_globals.h"
#include "shell/dialogs.h"
#include "shell/main_window.h"
#include "shell/painting.h"
#include "storage/saved_state.h"

RecordAllocator recordAllocator = std::malloc;

void InitGameData(HWND hwnd) {
  globals.gameState = static_cast<GameState*>(recordAllocator(sizeof(GameState)));
  if (globals.gameState == nullptr) return;

  globals.growActive = 0;
  globals.movePath.active = 0;
  globals.spawnList.count = 0;
  globals.lineCheckPending = 0;

  LoadGameState(*globals.gameState);
  // A full board is a game that ends now, counted once: one this game saved (the window
  // closed within the grow that filled it) has never been counted, so its end comes as soon
  // as the loop runs, after the first paint. An older game's full board counts as counted
  // already, as that game took it: New, or the close, only deals the next game.
  globals.gameCounted = 0;
  if (IsBoardFull(*globals.gameState) != 0) {
    globals.gameCounted = LoadFullBoardCounted();
    if (globals.gameCounted == 0) PostMessageW(hwnd, WM_GAMEOVER, 0, 0);
  }
  globals.showShapes = LoadShowShapes();
  ApplySavedReadAloud();

  LOGFONTW font{};
  font.lfHeight = 16;
  font.lfWeight = FW_BOLD;
  globals.hFont = CreateFontIndirectW(&font);

  ComputeLayout();
}
