// The turn controller: taps, the move and grow animations, and the resolution of each move.
#pragma once

#include <cstdint>

#include "engine/record.h"
#include "platform/window.h"

inline constexpr UINT_PTR TIMER_MOVE = 1;  // one step of a moving piece per tick
inline constexpr UINT TIMER_MOVE_INTERVAL = 50;
inline constexpr UINT_PTR TIMER_GROW = 2;  // one phase of the grow animation per tick
inline constexpr UINT TIMER_GROW_INTERVAL = 75;
inline constexpr UINT WM_GAMEOVER = WM_USER + 1;  // posted when the board is full

// WM_LBUTTONDOWN: selects, moves or ends a grow animation; returns 0.
LRESULT OnLButtonDown(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// WM_TIMER: a move tick (id 1) or a grow tick (id 2); other ids are ignored; returns 0.
LRESULT OnTimer(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// 1 and the cell holding (x, y), all four edges included, row by row; else 0 and -1, -1.
int32_t HitTestCell(const GameState& state, int32_t x, int32_t y, int32_t& column, int32_t& row);
// Resolves the move that has just brought a piece onto (column, row): erase lines or spawn.
void FinishMove(HWND hwnd, int32_t column, int32_t row);
// Repaints the marked cells and those of a flagged colour; plays the bomb sound for the latter.
void RepaintMarkedCells(HWND hwnd);
// Ends the grow animation: the spawned cells' line check, then the board-full test.
void EndGrowAnimation(HWND hwnd);
// Ends the grow animation with the spawned cells' line check (erasing and scoring their
// lines) but no board-full test; does nothing more when no check is pending.
void RunPendingLineCheck(HWND hwnd);
// Runs the ticks still due to a moving piece at once, exactly as TIMER_MOVE would run them:
// the piece walks on to its target and the move is resolved there (FinishMove: its lines, or
// the spawn that starts the grow animation). Does nothing when no piece moves.
void FinishMoveAtOnce(HWND hwnd);
