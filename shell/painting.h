// The board's layout in each display mode and the painting of the main window.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "platform/window.h"

// Sets the cell and piece sizes and loads the eleven bitmaps of the current display mode.
void LoadBitmapSet();
// Writes the 81 cell rectangles into the record and sets rcClient, rcScore,
// rcScoreInvalidate and rcLogo.
void ComputeLayout();
// WM_PAINT: composes the invalidated area off screen and copies it to the window; returns 0.
LRESULT OnPaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The half-open column and row ranges of the cells that `paint` reaches.
void GetRepaintRange(const RECT& paint, int& firstColumn, int& firstRow, int& columnEnd,
                     int& rowEnd);
// Tiles, pieces and the selection overlay of the cells in the paint rectangle.
void DrawBoard(HDC offscreen, const RECT& paint);
// The picture of a piece code, or null for an empty cell and for any code no picture stands for.
HBITMAP PictureOf(int32_t piece);
// The piece of one cell from its bitmap, one pixel inside the cell; nothing for an empty cell.
void DrawPiece(HDC destination, HDC source, int column, int row);
// With the shapes setting on, the shape of a coloured ball's code in the middle of its cell
// (modes 0, 1 and 3; the wild ball and the bomb keep their looks).
void DrawPieceShape(HDC destination, int column, int row);
// The grow masks over every spawned cell while the grow animation runs.
void DrawGrowOverlay(HDC offscreen);
// "Score : n" centred at the top of rcScore; a wider text reaches to the right of it beside
// the board, and puts the number on a second line under the board.
void DrawScore(HDC offscreen);
// The width in pixels, in the score's font, of the widest score text a record can hold.
int32_t WidestScoreWidth();
// The title logo at rcLogo when the paint rectangle meets it.
void DrawLogo(HDC offscreen, const RECT& paint);
