// The device's screen on the desktop: the zoom that fits, where the screen sits in a window of
// any size, and pen positions in device pixels.
#pragma once

#include <cstdint>

namespace platform {

struct DevicePoint {
  int32_t x;
  int32_t y;
};

// The largest whole zoom at which a screen of screenWidth x screenHeight fits a desktop area
// of areaWidth x areaHeight, at least 1 and at most `largest`.
int FittingZoom(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth, int32_t areaHeight,
                int largest);

// The desktop's scale factor as a whole number (at least 1): GDK_SCALE's value when it is a
// whole number from 1 up, else QT_SCALE_FACTOR's rounded to the nearest whole number, else the
// display's dots per inch over 96, rounded (dpi <= 0: unknown). nullptr: the variable is unset.
int DesktopScaleFactor(const char* gdkScale, const char* qtScaleFactor, float dpi);

// The zoom of a window opened without --zoom: the largest whole zoom that fits a usable
// desktop area of areaWidth x areaHeight (which is at least `scaleFactor` whenever that fits);
// when the area is unknown (0 or less) the scale factor; always 1 to `largest`.
int DefaultZoom(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth, int32_t areaHeight,
                int scaleFactor, int largest);

// How a window larger than a whole zoom shows the screen: Smooth fills the window (each device
// pixel a block of the largest whole zoom, then filtered to the largest size that keeps the
// screen's shape), Whole keeps to whole zooms with a border around them.
enum class ScaleMode { Smooth, Whole };

// Where the screen is shown in a window's drawable area: a picture of width x height desktop
// pixels, its top-left corner at desktop pixel (left, top) of an area of areaWidth x areaHeight;
// the rest of the area is border. `zoom` is the largest whole zoom within the picture (each
// device pixel a zoom x zoom block before any filtering); the picture is exactly that zoom when
// width and height are the screen's times zoom.
struct ScreenPlacement {
  int zoom = 1;
  int32_t left = 0;
  int32_t top = 0;
  int32_t areaWidth = 0;
  int32_t areaHeight = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const ScreenPlacement&) const = default;
};

// True when the placement shows the screen at exactly its whole zoom (blocks, no filtering).
bool IsWholeZoom(const ScreenPlacement& placement, int32_t screenWidth, int32_t screenHeight);

// The screen in a drawable area of areaWidth x areaHeight desktop pixels, centred (an odd pixel
// over goes to the right and below). Whole: the largest whole zoom that fits (1 to `largest`).
// Smooth: the largest picture of the screen's shape the area holds, its whole zoom at most
// `largest`. Either way an area smaller than the screen shows it shrunk to the largest size of
// its shape that fits, so the command bar at its top is never cut off.
ScreenPlacement PlaceScreen(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth,
                            int32_t areaHeight, int largest, ScaleMode mode = ScaleMode::Smooth);

// The zoom to open the window at when --zoom asked for `requested` (1 or more): `requested`
// when the screen at that zoom fits a usable desktop area of areaWidth x areaHeight (or the area
// is unknown: 0 or less), else the largest whole zoom that fits (at least 1).
int RequestedZoomThatFits(int requested, int32_t screenWidth, int32_t screenHeight,
                          int32_t areaWidth, int32_t areaHeight);

// The window as it opens, in the desktop's window units: its size, the smallest the player may
// make it, and the zoom it shows the screen at.
struct WindowOpening {
  int zoom = 1;
  int32_t width = 0;
  int32_t height = 0;
  int32_t minimumWidth = 0;
  int32_t minimumHeight = 0;
  bool shrunk = false;  // the screen at zoom 1 is larger than the usable area: shown smaller
  bool operator==(const WindowOpening&) const = default;
};

// How a window for a screen of screenWidth x screenHeight opens on a usable desktop area of
// areaWidth x areaHeight (unknown: 0 or less). `requested` is --zoom (0: none given, the zoom
// then being DefaultZoom's with `scaleFactor`, else RequestedZoomThatFits'). A screen that fits
// the area at zoom 1 opens at that zoom, never smaller than the screen at zoom 1. One that does
// not opens at the largest size of the screen's shape within the area (at least 1 x 1), which is
// also its smallest, so no part of it, nor its command bar, is ever off the desktop.
WindowOpening OpenWindow(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth,
                         int32_t areaHeight, int requested, int scaleFactor, int largest);

// A position along one axis in window units (what the desktop's mouse reports) as a desktop
// pixel of the drawable area: on a HiDPI desktop one unit is several pixels. The whole window
// is the whole area; windowSize <= 0 leaves the position as it is.
int32_t DesktopFromWindow(int32_t position, int32_t windowSize, int32_t areaSize);

// A touch position, a fraction 0..1 of the window along one axis, as a desktop pixel of an
// area `areaSize` long; beyond the window it is -1 or areaSize, a non-number is 0.
int32_t DesktopFromFraction(float fraction, int32_t areaSize);

// True when desktop pixel (x, y) lies on the screen's picture, not on the border around it.
bool IsOnScreen(int32_t x, int32_t y, const ScreenPlacement& placement, int32_t screenWidth,
                int32_t screenHeight);

// The device pixel shown at desktop pixel (x, y) of the drawable area: the one whose share of
// the picture holds that desktop pixel's centre, so each desktop pixel of a cell's edge lands
// in that cell at any scale (at a whole zoom, the block the pixel belongs to). Clamped to the
// screen: a pen dragged onto the border or off the window stays on the screen's edge.
DevicePoint PenFromDesktop(int32_t x, int32_t y, const ScreenPlacement& placement,
                           int32_t screenWidth, int32_t screenHeight);

// As above for a screen shown at `zoom` from the window's top-left corner.
DevicePoint PenFromDesktop(int32_t x, int32_t y, int zoom, int32_t screenWidth,
                           int32_t screenHeight);

// The device pixel under a touch at (x, y), given as fractions 0..1 of the window's size,
// clamped to the screen.
DevicePoint PenFromTouch(float x, float y, int32_t screenWidth, int32_t screenHeight);

}  // namespace platform
