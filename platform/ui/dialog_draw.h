// Drawing in the device's look for dialogs and their controls: faces, frames, buttons, labels.
#pragma once

#include "platform/gdi.h"
#include "platform/types.h"

namespace platform::ui::dialogs {

// Fills `rect` with `colour`.
void FillColour(HDC hdc, const RECT& rect, COLORREF colour);
// A one-pixel frame of `colour` just inside `rect`.
void FrameColour(HDC hdc, const RECT& rect, COLORREF colour);
// A push button's body in `rect`: one-pixel frame, raised edges, or sunk while `pressed`.
void DrawButtonFace(HDC hdc, const RECT& rect, bool pressed);
// A dotted one-pixel rectangle just inside `rect`: the keyboard focus.
void DrawFocusDots(HDC hdc, const RECT& rect);
// Draws `text` (null-terminated) in `rect` with `font`, `colour` and DrawTextW's `format`
// (without DT_NOPREFIX, '&' marks the next character, drawn underlined), on a transparent
// background.
void DrawLabel(HDC hdc, HFONT font, LPCWSTR text, const RECT& rect, UINT format, COLORREF colour);
// The one-pixel border the window manager leaves around a control with WS_BORDER, drawn now.
void PaintControlBorder(HWND hwnd);
// A font of the device's sans-serif face (or `face`) `pixels` high; NULL when none exists.
HFONT CreateUiFont(int pixels, bool bold, LPCWSTR face = nullptr);
// The width and height `text` takes in `font` (DT_CALCRECT), wrapped at `maxWidth` when it is
// above 0; '&' is taken as a mark only with `prefixes`.
SIZE MeasureLabel(HFONT font, LPCWSTR text, int maxWidth, bool prefixes = false);

}  // namespace platform::ui::dialogs
