// The end of a game: counting it, the high-score table or "Game Over", and the next game.
#include "engine/end_of_game.h"

// Filled in with the end of the game; until then the platform's default.
LRESULT OnGameOver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}
