// The main window's message table and procedure, and the handlers that need no record.
#include "shell/main_window.h"

#include "engine/end_of_game.h"
#include "engine/turn_controller.h"
#include "shell/board_keys.h"
#include "shell/commands.h"
#include "shell/painting.h"

const MessageTableRow MessageTable[MESSAGE_TABLE_ROWS] = {
    {WM_CREATE, OnCreate},
    {WM_PAINT, OnPaint},
    {WM_HIBERNATE, OnHibernate},
    {WM_DESTROY, OnDestroy},
    {WM_LBUTTONDOWN, OnLButtonDown},
    {WM_CLOSE, OnClose},
    {WM_COMMAND, OnCommand},
    {WM_GAMEOVER, OnGameOver},
    {WM_HELP, OnHelp},
    {WM_TIMER, OnTimer},
    // Additions for players without a pen: the board's keys, and the pen's lift hides the
    // keys' cursor again.
    {WM_KEYDOWN, OnKeyDown},
    {WM_LBUTTONUP, OnLButtonUp},
};

LRESULT MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  for (const MessageTableRow& row : MessageTable) {
    if (row.message == message) return row.handler(hwnd, message, wParam, lParam);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT OnHibernate(HWND /*hwnd*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  return 0;
}

LRESULT OnClose(HWND hwnd, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (hwnd != nullptr) DestroyWindow(hwnd);
  return 0;
}
