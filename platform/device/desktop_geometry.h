// The device's screen on the desktop: the zoom that fits, and pen positions in device pixels.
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

// The device pixel under desktop pixel (x, y) of the window (a zoom x zoom block is one device
// pixel), clamped to the screen: a pen dragged off the window stays on its edge.
DevicePoint PenFromDesktop(int32_t x, int32_t y, int zoom, int32_t screenWidth,
                           int32_t screenHeight);

// The device pixel under a touch at (x, y), given as fractions 0..1 of the window's size,
// clamped to the screen.
DevicePoint PenFromTouch(float x, float y, int32_t screenWidth, int32_t screenHeight);

}  // namespace platform
