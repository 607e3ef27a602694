// Announcements of the board and of every turn, for players who cannot see the screen (an
// addition): short texts from the string table, handed to the device's NotifyAnnouncementW.
// Each does nothing when the device's screen-reader setting is off.
#pragma once

#include <cstdint>

#include "engine/record.h"
#include "platform/window.h"
#include "shell/app_globals.h"

// The cursor's cell and what is on it ("E5, red ball"; "E5, wild ball, selected").
void TellCursorCell(HWND hwnd);
// The piece on (column, row) was taken as the selection ("E5, red ball, selected").
void TellSelection(HWND hwnd, int32_t column, int32_t row);
// The selection was dropped without a move (Escape).
void TellSelectionDropped(HWND hwnd);
// No path leads to (column, row): the move is refused and the selection dropped.
void TellRefusedMove(HWND hwnd, int32_t column, int32_t row);
// `piece` sets off for (column, row) ("red ball to C7").
void TellMove(HWND hwnd, int32_t piece, int32_t column, int32_t row);
// After CheckLines found a line and before EraseMarkedCells: the line's colour, its length,
// the points (the score less `scoreBefore`), the new score, and each colour a bomb clears.
void TellLines(HWND hwnd, const GameState& state, int32_t scoreBefore);
// The pieces that have just grown on the board, with their cells, in SpawnList order.
void TellSpawn(HWND hwnd, const GameState& state, const SpawnList& spawns);
// The board is full.
void TellBoardFull(HWND hwnd);
// The game has ended with `score`.
void TellGameOver(HWND hwnd, int32_t score);
// A new game was dealt: its pieces with their cells.
void TellNewGame(HWND hwnd, const GameState& state);
// The reading keys, letters without a modifier: S the score, R the cursor's row, C its
// column, B how many pieces of each kind and empty cells the board holds. Returns true for
// one of them (told, when speech is on), false for any other key.
bool TellReading(HWND hwnd, UINT key);
