// The end of a game: counting it, the high-score table or "Game Over", and the next game.
#include "engine/end_of_game.h"

#include "engine/engine.h"
#include "platform/message_box.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/dialogs.h"

int32_t RecordFinishedGame(HWND hwnd) {
  GameState* state = globals.gameState;
  if (state == nullptr) return 0;
  state->gamesPlayed = AddWithWrap(state->gamesPlayed, 1);
  state->totalScore = AddWithWrap(state->totalScore, state->score);
  if (state->score > state->highScores[HIGH_SCORE_ROWS - 1].score) {
    RunDialog(hwnd, IDD_NAME_ENTRY, NameEntryDlgProc);
    RunDialog(hwnd, IDD_HIGH_SCORES, HighScoresDlgProc);
    return 1;
  }
  return 0;
}

LRESULT OnGameOver(HWND hwnd, UINT, WPARAM, LPARAM) {
  if (globals.gameState == nullptr) return 0;
  if (RecordFinishedGame(hwnd) == 0) MessageBoxW(hwnd, u"Game Over", u"Dravik", 0);
  PostMessageW(hwnd, WM_COMMAND, IDM_NEW, 0);
  InvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}
