// The end of a game: counting it, the high-score table or "Game Over", and the next game.
#pragma once

#include <cstdint>

#include "platform/window.h"

// WM_GAMEOVER: counts the game, offers the high-score table or shows "Game Over", and posts
// the New command; returns 0.
LRESULT OnGameOver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Counts the game in the statistics and, for a score above the tenth row, runs the name entry
// and the high-score table; 1 when the score qualified, else 0.
int32_t RecordFinishedGame(HWND hwnd);
