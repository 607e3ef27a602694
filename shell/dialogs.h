// The game's five dialogs and the one way they are opened.
#pragma once

#include "platform/dialogs.h"
#include "platform/window.h"

// Runs dialog template `templateId` of the game's module modally, owned by `owner`; 0 when it
// was closed, -1 when it could not be created.
INT_PTR RunDialog(HWND owner, UINT templateId, DLGPROC procedure);

INT_PTR AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR OptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR StatisticsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR HighScoresDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR NameEntryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
