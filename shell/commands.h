// The menu's and the picture buttons' commands, and the help.
#pragma once

#include "platform/window.h"

// WM_COMMAND: runs the command in the low 16 bits of wParam; 0 for the game's commands, what
// DefWindowProcW returns for any other.
LRESULT OnCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// WM_HELP: opens "Dravik.htc" in the help viewer; returns 0.
LRESULT OnHelp(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
