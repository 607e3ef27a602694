// The game's five dialogs and the one way they are opened.
#pragma once

#include <cstdint>

#include "platform/dialogs.h"
#include "platform/window.h"

// Runs dialog template `templateId` of the game's module modally, owned by `owner`; 0 when it
// was closed, -1 when it could not be created.
INT_PTR RunDialog(HWND owner, UINT templateId, DLGPROC procedure);

// The closing test of every dialog: for a WM_COMMAND whose control id (low 16 bits of wParam)
// is IDOK or IDCANCEL, ends `dialog` with 0 and returns TRUE; FALSE for anything else.
INT_PTR EndOnOkOrCancel(HWND dialog, UINT message, WPARAM wParam);
// What Statistics shows as the average: totalScore / gamesPlayed truncated toward zero; 0 for
// no games, and the quotient that does not fit (INT32_MIN / -1) held at INT32_MAX.
int32_t AverageScore(int32_t totalScore, int32_t gamesPlayed);

// The five dialog procedures: TRUE for a message they handle, FALSE for the default handling.
// About shows string 111 as the version.
INT_PTR AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Options shows soundOn, animateMoves and the shapes setting as check boxes and stores them on
// OK only (the board repainted when the shapes setting changed).
INT_PTR OptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// At start: the read-aloud setting saved by an earlier Options becomes the device's
// screen-reader setting, unless --speak or --no-speak chose it for this run.
void ApplySavedReadAloud();
// Statistics shows gamesPlayed and AverageScore.
INT_PTR StatisticsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// High Scores shows the ten rows' names (never past a name's 32 units) and scores.
INT_PTR HighScoresDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The name entry plays SOUND_HIGHSCORE on opening; closed any way, it enters score under the
// first 31 characters typed with InsertHighScore.
INT_PTR NameEntryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
