// Fonts for the device's drawing: shared FreeType faces, their metrics, measuring and drawing runs.
#pragma once

#include "platform/gdi.h"
#include "platform/internal/gdi_objects.h"

namespace platform::text {

struct Face;  // one font file at one pixel size, with its glyph cache; shared and counted

// Faces. Main thread only, like all drawing.

// A counted reference to the face for `logFont` (face name through fontconfig, falling back to
// sans-serif; |lfHeight| pixels, 0 meaning 12; lfWeight >= 600 bold), or nullptr when no usable
// font is found. Fonts of the same resolved face, size and weight share one Face.
Face* AcquireFace(const LOGFONTW& logFont);
// Drops one reference taken by AcquireFace; nullptr is ignored. The face must not be used after.
void ReleaseFace(Face* face);
// The device's own face: sans-serif regular, 12 pixels; lives for the run, never released by
// callers. nullptr when the system has no usable font.
Face* DefaultFace();
// The face `dc` draws with: its selected font's, else DefaultFace(). May be nullptr.
Face* FaceForDC(const DeviceContext& dc);

// Metrics, in pixels. Every function returns 0 for a nullptr face.

// The height of the face's characters in pixels (its em): the cell less internal leading.
int PixelSize(const Face* face);
// The height of one line of text: Ascent + Descent (tmHeight).
int LineHeight(const Face* face);
// Pixels from the top of a line to the baseline (tmAscent).
int Ascent(const Face* face);
// Pixels from the baseline to the bottom of a line (tmDescent).
int Descent(const Face* face);
// tmAveCharWidth: the average advance of 'a'..'z' and space, weighted by how often each
// letter occurs in English text (the classic TrueType definition), rounded; at least 1.
int AverageCharWidth(Face* face);
// tmMaxCharWidth: the widest advance of the face at its size.
int MaxCharWidth(const Face* face);
// 700 for a bold face, 400 otherwise (tmWeight).
int Weight(const Face* face);
// The base units of a dialog using this face, as the desktop computes them: cx is the rounded
// average advance of 'A'..'Z' and 'a'..'z', cy the line height. A dialog unit is cx/4 pixels
// across and cy/8 pixels down.
SIZE DialogBaseUnits(Face* face);
// Fills `metrics` for the face; false (metrics untouched) for a nullptr face.
bool GetMetrics(Face* face, TEXTMETRICW* metrics);

// Measuring. Text is UTF-16: a surrogate pair is one character, an unpaired surrogate shows as
// U+FFFD, control characters (U+0000-U+001F, U+007F-U+009F) have no width and no ink. No
// '&' handling here.

// The advance width of the first `count` code units of `text` (count <= 0 or nullptr: 0).
int TextWidth(Face* face, const char16_t* text, int count);
// The number of code units at the start of `text` (of `count`) whose width fits in
// `maxWidth`; never splits a surrogate pair.
int FitCount(Face* face, const char16_t* text, int count, int maxWidth);

// Drawing, in the DC's logical coordinates; nothing is ever written outside the DC's clip, its
// target, or `cut` (a logical rectangle) when given.

// Draws `count` code units of `text` with the left of the first character at `x` and the
// baseline at `baselineY`, anti-aliased in `colour`. Draws no background.
void DrawRun(DeviceContext& dc, Face* face, int x, int baselineY, const char16_t* text, int count,
             COLORREF colour, const RECT* cut = nullptr);
// Fills the logical rectangle `box` with `colour` (the background of opaque text).
void FillBox(DeviceContext& dc, const RECT& box, COLORREF colour, const RECT* cut = nullptr);
// DrawTextW on a DeviceContext: the DC's face, text colour and background; returns the height
// of the text; with DT_CALCRECT only measures into `rect`.
int DrawTextOn(DeviceContext& dc, const char16_t* text, int count, RECT* rect, UINT format);

}  // namespace platform::text
