// The board by keys: the board cursor, Space and Enter as a tap on its cell, Escape, shortcuts.
#pragma once

#include "platform/window.h"

// WM_KEYDOWN: a desktop shortcut runs its menu command; an arrow, Home, End, Page Up or Page
// Down moves the board cursor (showing it first); Space or Enter taps the cursor's cell through
// OnLButtonDown; Escape drops the selection. Board keys are ignored while a piece moves and
// end a grow animation first, as a tap does. Any other key goes to DefWindowProcW (F10 and
// Alt open the menu there). Returns 0 for a key it takes.
LRESULT OnKeyDown(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// WM_LBUTTONUP: the pen was used, so the board cursor hides (its cell repainted); returns 0.
LRESULT OnLButtonUp(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The desktop shortcut of `key` with the modifiers held now (Ctrl+N and F2 New, F1 How to
// Play, Ctrl+Q Exit): posts its command as the menu posts it and returns true; a repeat of a
// held shortcut (bit 30 of the key message's `lParam`) is taken and posts nothing, so each
// press acts once. False for any other key.
bool RunShortcut(HWND hwnd, WPARAM key, LPARAM lParam);

// Draws the board cursor over its cell when it shows: a two-pixel frame on the cell's edge
// (white in modes 0 and 1, dotted black and white in mode 2) that covers no pixel of the
// piece or the selection.
void DrawBoardCursor(HDC offscreen);
