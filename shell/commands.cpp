// The menu's and the picture buttons' commands, and the help.
#include "shell/commands.h"

#include "engine/end_of_game.h"
#include "engine/engine.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/dialogs.h"
#include "shell/game_text.h"
#include "shell/narration.h"

namespace {

// Abandons or closes the game in progress and deals a new one.
void NewGameCommand(HWND hwnd) {
  // The running animations stop here; their timers end themselves at their next tick, and the
  // line check still owed to the last grown pieces is dropped.
  globals.growActive = 0;
  globals.lineCheckPending = 0;
  globals.movePath.active = 0;
  // A game ended and counted (the end of the game posted this command) is only dealt anew;
  // any other board is counted here, without a "Game Over" box: a game abandoned, or a full
  // board whose end never came (New during the last grow, a full board loaded at start).
  if (globals.gameCounted == 0) RecordFinishedGame(hwnd);
  // Closed under the name entry or the table: OnDestroy dealt and saved, the record is gone.
  if (globals.gameState == nullptr) return;
  InvalidateRect(hwnd, nullptr, FALSE);
  NewGame(*globals.gameState);
  globals.gameCounted = 0;
  InvalidateRect(hwnd, nullptr, TRUE);
  TellNewGame(hwnd, *globals.gameState);
}

void AboutCommand(HWND hwnd) {
  if (RunDialog(hwnd, IDD_ABOUT, &AboutDlgProc) == -1) {
    WCHAR text[GAME_TEXT_LENGTH], caption[GAME_TEXT_LENGTH];
    MessageBoxW(hwnd, LoadGameText(IDS_NO_ABOUT_BOX, text), LoadGameText(IDS_ERROR, caption),
                MB_OK);
  }
}

void OptionsCommand(HWND hwnd) { RunDialog(hwnd, IDD_OPTIONS, &OptionsDlgProc); }
void StatisticsCommand(HWND hwnd) { RunDialog(hwnd, IDD_STATISTICS, &StatisticsDlgProc); }
void HighScoresCommand(HWND hwnd) { RunDialog(hwnd, IDD_HIGH_SCORES, &HighScoresDlgProc); }

void ExitCommand(HWND hwnd) { SendMessageW(hwnd, WM_CLOSE, 0, 0); }
void HowToPlayCommand(HWND hwnd) { SendMessageW(hwnd, WM_HELP, 0, 0); }

// The two questions have no owner window: they hold off nothing, as on the handheld.
void ResetHighScoresCommand(HWND) {
  // The box has no owner, so the window may close while it is up: then the record is gone.
  WCHAR text[GAME_TEXT_LENGTH], caption[GAME_TEXT_LENGTH];
  if (MessageBoxW(nullptr, LoadGameText(IDS_RESET_HIGH_SCORES_ASK, text),
                  LoadGameText(IDS_TITLE, caption), MB_YESNO) == IDYES &&
      globals.gameState != nullptr) {
    ResetHighScores(*globals.gameState);
  }
}
void ResetStatisticsCommand(HWND) {
  WCHAR text[GAME_TEXT_LENGTH], caption[GAME_TEXT_LENGTH];
  if (MessageBoxW(nullptr, LoadGameText(IDS_RESET_STATISTICS_ASK, text),
                  LoadGameText(IDS_TITLE, caption), MB_YESNO) == IDYES &&
      globals.gameState != nullptr) {
    ResetStatistics(*globals.gameState);
  }
}

// The command table: each id and what it runs.
struct CommandRow {
  unsigned id;
  void (*run)(HWND hwnd);
};
const CommandRow kCommands[] = {
    {IDM_NEW, &NewGameCommand},
    {IDM_ABOUT, &AboutCommand},
    {IDM_OPTIONS, &OptionsCommand},
    {IDM_EXIT, &ExitCommand},
    {IDM_STATISTICS, &StatisticsCommand},
    {IDM_HOW_TO_PLAY, &HowToPlayCommand},
    {IDM_HIGH_SCORES, &HighScoresCommand},
    {IDM_RESET_HIGH_SCORES, &ResetHighScoresCommand},
    {IDM_RESET_STATISTICS, &ResetStatisticsCommand},
};

}  // namespace

LRESULT OnCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The high word (the notification code) is ignored: menu, picture button and a posted
  // command are handled alike.
  const unsigned id = LOWORD(wParam);
  for (const CommandRow& row : kCommands) {
    if (row.id == id) {
      // Once the window is torn down the record is saved and gone: a command still on its
      // way (or one a dialog's loop dispatches after the close) does nothing.
      if (globals.gameState != nullptr) row.run(hwnd);
      return 0;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT OnHelp(HWND, UINT, WPARAM, LPARAM) {
  // The viewer is started and forgotten: no handle is kept and a failure is not reported.
  WCHAR commandLine[] = u"Dravik.htc";
  CreateProcessW(u"PegHelp.exe", commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                 nullptr);
  return 0;
}
