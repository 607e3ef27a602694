// The rules of the game: the record's housekeeping, spawning, lines and scoring, path finding.
#pragma once

#include <cstdint>

#include "engine/record.h"

// ---- The record and its housekeeping ----

// Fills the whole record with zeros, then sets the defaults: no statistics, sound and
// animation on, level 1, a reset high-score table and a new game (three new pieces).
void ResetGameState(GameState& state);

// Empties the board, clears selection, score and reserved1, sets level 1 and spawns the first
// pieces; keeps options, statistics, high scores, rectangles, selected cell and bombColour.
void NewGame(GameState& state);

// Sets every high-score row to score 0 and the name "---".
void ResetHighScores(GameState& state);

// Sets gamesPlayed and totalScore to 0.
void ResetStatistics(GameState& state);

// Replaces the last high-score row with (score, name), then bubble-sorts the table best first
// (stable); at most 31 characters of `name` are kept, always terminated; null = empty name.
void InsertHighScore(GameState& state, const char16_t* name);

// 1 when none of the 81 used cells is empty, else 0.
int32_t IsBoardFull(const GameState& state);

// 1 when 0 <= column <= 8 and 0 <= row <= 8, else 0.
int32_t IsOnBoard(int32_t column, int32_t row);

// Sets the mark of every used cell to `value` and the nine colour-clear flags to 0;
// bombColour is left alone.
void SetAllMarks(GameState& state, int32_t value);

// Sets the nine colour-clear flags and bombColour to 0; the marks are left alone.
void ClearColourFlags(GameState& state);

// a + b with two's-complement wrap-around instead of overflow (for score and totalScore).
inline int32_t AddWithWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// ---- Spawning ----

// Draws from Random until 100 - (R % 200), R taken as signed, lies in [lo, hi]; needs
// -99 <= lo <= hi <= 100.
int32_t RandomInRange(int32_t lo, int32_t hi);

// Clears marks and colour-clear flags, then puts level + 2 new pieces (at most the empty
// cells, at most 81) on random empty cells with mark 1.
void SpawnPieces(GameState& state);

// ---- Lines, scoring and clearing ----

// Marks every line of five or more through (column, row), flags the colours of lines holding a
// bomb, scores the total; returns the total length (0, or 5 and more).
int32_t CheckLines(GameState& state, int32_t column, int32_t row);

// Empties marked cells and every piece of a flagged colour, clears all marks; plays the erase
// sound when no piece was cleared by colour.
void EraseMarkedCells(GameState& state);

// For a total of 5 or more adds its points to score (wrapping) and sets level = score / 500 + 1.
void AddLineScore(GameState& state, int32_t total);

// Measures and marks the line through (column, row) on the half (dc, dr); returns its length or
// 0; `examineSecondHalf` becomes 1 when the other half of the axis must be examined too.
int32_t CheckDirection(GameState& state, int32_t column, int32_t row, int32_t dc, int32_t dr,
                       int32_t& examineSecondHalf);

// Follows the run from (column, row) by (dc, dr); returns 1 with its last cell, colour and
// length (start included) when the start holds a piece, else 0 with the start, colour 0, count 0.
int32_t FindRunEnd(const GameState& state, int32_t column, int32_t row, int32_t dc, int32_t dr,
                   int32_t& endColumn, int32_t& endRow, int32_t& runColour, int32_t& count);

// 1 when the cell at (column, row) is on the board and continues a run of `runColour`
// (updated as the run learns its colour), else 0 with `runColour` unchanged.
int32_t ContinuesRun(const GameState& state, int32_t column, int32_t row, int32_t& runColour);

// Counts the cells beyond the start that match the line colour (`colour`, or the start's piece
// when 0), marking start and members when `markFlag` is set; notes a bomb in bombColour.
int32_t ScanRun(GameState& state, int32_t column, int32_t row, int32_t dc, int32_t dr,
                int32_t markFlag, int32_t colour);

// ---- Path finding ----

// The mark of the neighbour of (column, row) in direction 0 up, 1 down, 2 right, 3 left;
// MARK_OFF_BOARD (-2) beyond the edge, 0 for another direction.
int32_t NeighbourMark(const GameState& state, int32_t column, int32_t row, int32_t direction);

// Floods the marks with distances from the source and, when the target is reached, writes a
// shortest route into `path` and returns 1; otherwise returns 0 and leaves `path` untouched.
int32_t FindPath(GameState& state, MovePath& path, int32_t srcColumn, int32_t srcRow,
                 int32_t dstColumn, int32_t dstRow);
