// Start-up, the main window's class and message table, and shut-down.
#pragma once

#include "platform/window.h"

// One row of the main window's message table: a message and the handler that answers it.
using MessageHandler = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
struct MessageTableRow {
  UINT message;
  MessageHandler handler;
};
inline constexpr int MESSAGE_TABLE_ROWS = 10;
// The ten rows, searched in order by MainWndProc.
extern const MessageTableRow MessageTable[MESSAGE_TABLE_ROWS];

// Runs the game: 0 after a normal run or when another game already runs, 1 when the window
// class cannot be registered, 16 when the main window cannot be created.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);
// Registers the main window's class named szTitle; 0 on success, 1 on failure.
int InitApplication(HINSTANCE instance);
// Chooses the display mode, creates the main window and loads the record; 0 when the window
// runs, 16 when it cannot be created (any other non-zero value ends the start as well).
int InitInstance(HINSTANCE instance, LPWSTR commandLine, int showCommand);
// Allocates and loads the record, clears the animation state, creates the score font and
// lays out the board.
void InitGameData(HWND hwnd);
// The main window's procedure: the first matching row of MessageTable, else DefWindowProcW.
LRESULT MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Handlers of the message table defined with the main window; each returns 0.
LRESULT OnCreate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnHibernate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnClose(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnDestroy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
