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

// Where the screen is shown in a window's drawable area: each device pixel a zoom x zoom block,
// its top-left corner at desktop pixel (left, top) of an area of areaWidth x areaHeight; the
// rest of the area is border.
struct ScreenPlacement {
  int zoom = 1;
  int32_t left = 0;
  int32_t top = 0;
  int32_t areaWidth = 0;
  int32_t areaHeight = 0;
  bool operator==(const ScreenPlacement&) const = default;
};

// The screen in a drawable area of areaWidth x areaHeight desktop pixels: the largest whole zoom
// that fits (1 to `largest`; 1 when even that does not fit), centred; a screen larger than the
// area is cut evenly on both sides.
ScreenPlacement PlaceScreen(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth,
                            int32_t areaHeight, int largest);

// A position along one axis in window units (what the desktop's mouse reports) as a desktop
// pixel of the drawable area: on a HiDPI desktop one unit is several pixels. The whole window
// is the whole area; windowSize <= 0 leaves the position as it is.
int32_t DesktopFromWindow(int32_t position, int32_t windowSize, int32_t areaSize);

// A touch position, a fraction 0..1 of the window along one axis, as a desktop pixel of an
// area `areaSize` long; beyond the window it is -1 or areaSize, a non-number is 0.
int32_t DesktopFromFraction(float fraction, int32_t areaSize);

// True when desktop pixel (x, y) lies on the screen, not on the border around it.
bool IsOnScreen(int32_t x, int32_t y, const ScreenPlacement& placement, int32_t screenWidth,
                int32_t screenHeight);

// The device pixel under desktop pixel (x, y) of the drawable area, clamped to the screen: a
// pen dragged onto the border or off the window stays on the screen's edge.
DevicePoint PenFromDesktop(int32_t x, int32_t y, const ScreenPlacement& placement,
                           int32_t screenWidth, int32_t screenHeight);

// As above for a screen shown at `zoom` from the window's top-left corner.
DevicePoint PenFromDesktop(int32_t x, int32_t y, int zoom, int32_t screenWidth,
                           int32_t screenHeight);

// The device pixel under a touch at (x, y), given as fractions 0..1 of the window's size,
// clamped to the screen.
DevicePoint PenFromTouch(float x, float y, int32_t screenWidth, int32_t screenHeight);

}  // namespace platform
