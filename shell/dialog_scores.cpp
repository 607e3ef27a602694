// The Statistics and High Scores dialogs and the name entry after a high score.
#include <limits>

#include "engine/engine.h"
#include "platform/strings.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/dialogs.h"
#include "shell/sound_effects.h"

int32_t AverageScore(int32_t totalScore, int32_t gamesPlayed) {
  // A fresh or reset record has played no games: its average shows as 0.
  if (gamesPlayed == 0) return 0;
  // A damaged record can hold INT32_MIN games' worth over -1 games, whose quotient does not
  // fit in 32 bits: divide in 64 bits and hold the result at the largest count.
  const int64_t average = int64_t{totalScore} / int64_t{gamesPlayed};
  if (average > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(average);
}

INT_PTR StatisticsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // Without the record (the window closed under it) there is nothing to show: only closing.
  if (message == WM_INITDIALOG && globals.gameState != nullptr) {
    const GameState& state = *globals.gameState;
    WCHAR text[60];
    wsprintfW(text, u"%i", state.gamesPlayed);
    SetDlgItemTextW(dialog, IDC_GAMES_PLAYED, text);
    wsprintfW(text, u"%i", AverageScore(state.totalScore, state.gamesPlayed));
    SetDlgItemTextW(dialog, IDC_AVERAGE_SCORE, text);
    return TRUE;
  }
  return EndOnOkOrCancel(dialog, message, wParam);
}

INT_PTR HighScoresDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG && globals.gameState != nullptr) {
    const GameState& state = *globals.gameState;
    for (int32_t k = 0; k < HIGH_SCORE_ROWS; ++k) {
      const HighScoreEntry& row = state.highScores[k];
      // A damaged record may hold a name without its null: copy the field up to its null or
      // its end, so the name shows cut there and nothing past the field is read.
      WCHAR name[HIGH_SCORE_NAME_LENGTH + 1] = {};
      for (int32_t i = 0; i < HIGH_SCORE_NAME_LENGTH && row.name[i] != u'\0'; ++i) {
        name[i] = row.name[i];
      }
      WCHAR text[160];
      wsprintfW(text, u"%s", name);
      SetDlgItemTextW(dialog, IDC_HIGH_SCORE_FIRST + 2 * k, text);
      wsprintfW(text, u"%i", row.score);
      SetDlgItemTextW(dialog, IDC_HIGH_SCORE_FIRST + 2 * k + 1, text);
    }
    return TRUE;
  }
  return EndOnOkOrCancel(dialog, message, wParam);
}

namespace {

// Enters the current score under the name typed so far (at most 31 characters and the null;
// an empty field stores an empty name), once per opening: the dialog's own word notes it.
void StoreTypedName(HWND dialog, GameState& state) {
  if (GetWindowLongPtrW(dialog, DWL_USER) != 0) return;
  SetWindowLongPtrW(dialog, DWL_USER, 1);
  WCHAR name[HIGH_SCORE_NAME_LENGTH] = {};
  GetDlgItemTextW(dialog, IDC_PLAYER_NAME, name, HIGH_SCORE_NAME_LENGTH);
  InsertHighScore(state, name);
}

}  // namespace

INT_PTR NameEntryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (globals.gameState == nullptr) return EndOnOkOrCancel(dialog, message, wParam);
  GameState& state = *globals.gameState;
  if (message == WM_INITDIALOG) {
    PlaySoundEffect(state, SOUND_HIGHSCORE);  // silent while the sound option is off
    return TRUE;
  }
  // OK, Enter, Cancel, Escape and the close button all keep the name; so does the window
  // closing under the dialog (the close button of the desktop, a signal), which destroys it
  // before the record is saved: the score reaches the table whatever way the entry ends.
  if (message == WM_DESTROY) {
    StoreTypedName(dialog, state);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    StoreTypedName(dialog, state);
  }
  return EndOnOkOrCancel(dialog, message, wParam);
}
