// The one record: allocated, cleared of animation state, loaded and laid out at start-up.
#include <cstdlib>

#include "shell/app_globals.h"
#include "shell/main_window.h"
#include "shell/painting.h"
#include "storage/saved_state.h"

RecordAllocator recordAllocator = std::malloc;

void InitGameData(HWND /*hwnd*/) {
  globals.gameState = static_cast<GameState*>(recordAllocator(sizeof(GameState)));
  if (globals.gameState == nullptr) return;

  globals.growActive = 0;
  globals.movePath.active = 0;
  globals.spawnList.count = 0;
  globals.lineCheckPending = 0;

  LoadGameState(*globals.gameState);
  globals.showShapes = LoadShowShapes();

  LOGFONTW font{};
  font.lfHeight = 16;
  font.lfWeight = FW_BOLD;
  globals.hFont = CreateFontIndirectW(&font);

  ComputeLayout();
}
