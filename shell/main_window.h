// Start-up, the main window's class and message table, and shut-down.
#pragma once

#include <cstddef>

#include "platform/window.h"

// One row of the main window's message table: a message and the handler that answers it.
using MessageHandler = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
struct MessageTableRow {
  UINT message;
  MessageHandler handler;
};
inline constexpr int MESSAGE_TABLE_ROWS = 12;
// The handheld's ten rows and then the two rows of the keys, searched in order by MainWndProc.
extern const MessageTableRow MessageTable[MESSAGE_TABLE_ROWS];

// Exit codes of a start that gives up before its message loop (1 and 16 are the class and the
// window; the device itself uses 1 and 2): the card library is missing, or the record cannot
// be allocated. The window is then destroyed without saving: the saved state stays as it was.
inline constexpr int EXIT_NO_CARD_LIBRARY = 3;
inline constexpr int EXIT_NO_RECORD = 4;

// The record's storage comes from here (std::malloc; OnDestroy releases it with std::free);
// a test may put in one that fails.
using RecordAllocator = void* (*)(std::size_t size);
extern RecordAllocator recordAllocator;

// Runs the game: 0 after a normal run or when another game already runs, 1 when the window
// class cannot be registered, 16 when the main window cannot be created.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);
// Registers the main window's class named szTitle; 0 on success, 1 on failure.
int InitApplication(HINSTANCE instance);
// Chooses the display mode, creates the main window and loads the record; 0 when the window
// runs, 16 when it cannot be created, EXIT_NO_CARD_LIBRARY or EXIT_NO_RECORD when the start
// is abandoned (the window is then already destroyed).
int InitInstance(HINSTANCE instance, LPWSTR commandLine, int showCommand);
// Allocates and loads the record, clears the animation state, creates the score font and
// lays out the board; when the record cannot be allocated, gameState stays null and nothing
// else is done.
void InitGameData(HWND hwnd);
// The main window's procedure: the first matching row of MessageTable, else DefWindowProcW.
LRESULT MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Handlers of the message table defined with the main window; each returns 0.
LRESULT OnCreate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnHibernate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnClose(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnDestroy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
