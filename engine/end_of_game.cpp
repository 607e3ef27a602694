// The end of a game: counting it, the high-score table or "Game Over", and the next game.
#include "engine/end_of_game.h"

#include "engine/engine.h"
#include "platform/message_box.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/dialogs.h"
#include "shell/game_text.h"
#include "shell/narration.h"

int32_t RecordFinishedGame(HWND hwnd) {
  GameState* state = globals.gameState;
  if (state == nullptr) return 0;
  state->gamesPlayed = AddWithWrap(state->gamesPlayed, 1);
  state->totalScore = AddWithWrap(state->totalScore, state->score);
  // From here until the New command deals, this board is a counted game: nothing counts it
  // again, and a window closed meanwhile deals the new game before it saves.
  globals.gameCounted = 1;
  if (state->score > state->highScores[HIGH_SCORE_ROWS - 1].score) {
    RunDialog(hwnd, IDD_NAME_ENTRY, NameEntryDlgProc);
    // The window may have been closed under the name entry: the record is saved and gone.
    if (globals.gameState == nullptr) return 1;
    RunDialog(hwnd, IDD_HIGH_SCORES, HighScoresDlgProc);
    return 1;
  }
  return 0;
}

LRESULT OnGameOver(HWND hwnd, UINT, WPARAM, LPARAM) {
  // A game counted already (a second WM_GAMEOVER for the same board) is not counted again;
  // the New command that deals the next game is on its way.
  if (globals.gameState == nullptr || globals.gameCounted != 0) return 0;
  TellGameOver(hwnd, globals.gameState->score);
  if (RecordFinishedGame(hwnd) == 0) {
    WCHAR text[GAME_TEXT_LENGTH], caption[GAME_TEXT_LENGTH];
    MessageBoxW(hwnd, LoadGameText(IDS_GAME_OVER_BOX, text), LoadGameText(IDS_TITLE, caption), 0);
  }
  // Closed under a dialog or the box: the window is gone, and OnDestroy dealt the next game.
  if (globals.gameState == nullptr) return 0;
  PostMessageW(hwnd, WM_COMMAND, IDM_NEW, 0);
  InvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}
