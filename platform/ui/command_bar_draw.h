// Small drawing steps of the command bar and its menus: fills, edges, grooves, mnemonic text.
#pragma once

#include <string>

#include "platform/gdi.h"
#include "platform/ui/menu.h"

namespace platform::ui {

// Fills `rect` with one colour.
void FillSolid(HDC hdc, const RECT& rect, COLORREF colour);
// A one-pixel frame just inside `rect`.
void FrameSolid(HDC hdc, const RECT& rect, COLORREF colour);
// A one-pixel edge inside `rect`: raised (light top and left, shadow bottom and right) or sunken.
void DrawEdge3d(HDC hdc, const RECT& rect, bool raised);
// A vertical groove (a shadow line and a light line) from `top` to `bottom` at `x`.
void DrawVerticalGroove(HDC hdc, int x, int top, int bottom);
// A horizontal groove from `left` to `right` at `y`.
void DrawHorizontalGroove(HDC hdc, int left, int right, int y);

// A font of the bar's look: kUiFontHeight pixels high, bold or regular; NULL without a face.
HFONT CreateUiFont(bool bold);
// The width of `text` in the DC's font.
int TextWidth(HDC hdc, const std::u16string& text);
// Draws `text` on one line, vertically centred in `rect`, starting at `rect.left` (or centred
// when `centre`), its mnemonic character underlined; cut at the rectangle's edges.
void DrawMnemonicText(HDC hdc, const RECT& rect, const MnemonicText& text, COLORREF colour,
                      bool centre);

}  // namespace platform::ui
