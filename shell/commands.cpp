// The menu's and the picture buttons' commands, and the help.
#include "shell/commands.h"

// Filled in with the commands; until then the platform's defaults.
LRESULT OnCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}
LRESULT OnHelp(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}
