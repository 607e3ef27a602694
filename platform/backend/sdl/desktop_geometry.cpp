// Zoom, placement and pen-position arithmetic between the desktop window and the device's screen.
#include "platform/backend/sdl/desktop_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

// Computes how large the screen's picture is and where it lies, then runs the same mapping
// backwards for pen positions. OpenWindow picks the size a window starts with, while PlaceScreen
// lays the picture out in a drawable area; its placement is what IsOnScreen and PenFromDesktop
// need to interpret a desktop pixel. Touches become pixels of an area the screen's own size and
// then take the same path at zoom 1. Nothing is kept between calls.
int32_t Clamp(int64_t value, int32_t size) {
  if (size <= 0) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, size - 1));
}

// Division that rounds towards minus infinity: desktop pixel -1 is left of device pixel 0.
int64_t FloorDivide(int64_t value, int64_t divisor) {
  // C++ division drops the fraction towards zero: -1 / 2 gives 0 with a remainder, so one is taken
  // off to give -1, while -4 / 2 stays -2. Only the sign of value is tested, so the divisor must
  // be positive.
  int64_t quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// The largest picture of a sw x sh screen's shape within an aw x ah area: the narrower side
// of the area decides.
void LargestOfShape(int64_t sw, int64_t sh, int64_t aw, int64_t ah, int64_t& width,
                    int64_t& height) {
  width = aw;
  height = ah;
  // Compares aw / sw with ah / sh by cross-multiplying, which loses no fraction. For 320x240 in
  // 1000x600, 240000 exceeds 192000, so the height decides and the width becomes 800. sw and sh
  // must be above zero, as they divide.
  if (aw * sh <= ah * sw) {
    height = aw * sh / sw;
  } else {
    width = ah * sw / sh;
  }
}

}  // namespace

int FittingZoom(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth, int32_t areaHeight,
                int largest) {
  if (screenWidth <= 0 || screenHeight <= 0) return 1;
  // Each division rounds down, so 320x240 in 1000x600 gives 3 and 2, hence zoom 2. An area too
  // small gives 0, raised to 1 below, so a result of 1 does not prove that the screen fits.
  int zoom = static_cast<int>(std::min(areaWidth / screenWidth, areaHeight / screenHeight));
  return std::clamp(zoom, 1, std::max(largest, 1));
}

int DesktopScaleFactor(const char* gdkScale, const char* qtScaleFactor, float dpi) {
  constexpr double kLargestFactor = 16.0;
  if (gdkScale != nullptr) {
    char* end = nullptr;
    long value = std::strtol(gdkScale, &end, 10);
    // The whole string must be a number: "1.5" or "2x" stops the parse early and falls through to
    // the next source.
    if (end != gdkScale && *end == '\0' && value >= 1) {
      return static_cast<int>(std::min<long>(value, static_cast<long>(kLargestFactor)));
    }
  }
  if (qtScaleFactor != nullptr) {
    char* end = nullptr;
    double value = std::strtod(qtScaleFactor, &end);
    if (end != qtScaleFactor && *end == '\0' && std::isfinite(value) && value > 0) {
      // Rounded before it is clamped: 1.5 becomes 2, and 0.4 becomes 0, which is raised to 1.
      return static_cast<int>(std::clamp(std::round(value), 1.0, kLargestFactor));
    }
  }
  if (std::isfinite(dpi) && dpi > 0) {
    return static_cast<int>(
        std::clamp(std::round(static_cast<double>(dpi) / 96.0), 1.0, kLargestFactor));
  }
  return 1;
}

int DefaultZoom(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth, int32_t areaHeight,
                int scaleFactor, int largest) {
  if (areaWidth <= 0 || areaHeight <= 0) return std::clamp(scaleFactor, 1, std::max(largest, 1));
  return FittingZoom(screenWidth, screenHeight, areaWidth, areaHeight, largest);
}

bool IsWholeZoom(const ScreenPlacement& placement, int32_t screenWidth, int32_t screenHeight) {
  // A shrunk picture fails this test: its zoom is still 1, but its width or height is below the
  // screen's.
  return int64_t{screenWidth} * placement.zoom == placement.width &&
         int64_t{screenHeight} * placement.zoom == placement.height;
}

ScreenPlacement PlaceScreen(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth,
                            int32_t areaHeight, int largest, ScaleMode mode) {
  ScreenPlacement placement;
  placement.areaWidth = std::max(areaWidth, 0);
  placement.areaHeight = std::max(areaHeight, 0);
  if (screenWidth <= 0 || screenHeight <= 0) return placement;
  const int64_t sw = screenWidth;
  const int64_t sh = screenHeight;
  const int64_t aw = placement.areaWidth;
  const int64_t ah = placement.areaHeight;
  // The largest picture of the screen's shape within the area.
  int64_t width = 0;
  int64_t height = 0;
  LargestOfShape(sw, sh, aw, ah, width, height);
  // For a picture smaller than the screen the quotient is 0, so zoom is held at 1.
  placement.zoom =
      std::clamp(static_cast<int>(std::min(width / sw, height / sh)), 1, std::max(largest, 1));
  // Whole zooms only, or a screen that fits just as many whole blocks: shown as blocks. A screen
  // larger than the area keeps the shrunk picture in either mode.
  const bool fitsOnce = sw <= aw && sh <= ah;
  // With 320x240 in 1000x600 and a largest zoom of 8, Smooth keeps 800x600 and Whole takes
  // 640x480. With a largest zoom of 2, Smooth takes 640x480 too, since 800 is at least 640.
  if (fitsOnce && (mode == ScaleMode::Whole || width >= sw * largest)) {
    width = sw * placement.zoom;
    height = sh * placement.zoom;
  }
  placement.width = static_cast<int32_t>(width);
  placement.height = static_cast<int32_t>(height);
  placement.left = static_cast<int32_t>(FloorDivide(aw - width, 2));
  placement.top = static_cast<int32_t>(FloorDivide(ah - height, 2));
  return placement;
}

int RequestedZoomThatFits(int requested, int32_t screenWidth, int32_t screenHeight,
                          int32_t areaWidth, int32_t areaHeight) {
  requested = std::max(requested, 1);
  if (areaWidth <= 0 || areaHeight <= 0) return requested;
  return std::min(requested,
                  FittingZoom(screenWidth, screenHeight, areaWidth, areaHeight, requested));
}

WindowOpening OpenWindow(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth,
                         int32_t areaHeight, int requested, int scaleFactor, int largest) {
  WindowOpening opening;
  // `largest` bounds only the default zoom; a request is limited by the area alone.
  opening.zoom =
      requested > 0
          ? RequestedZoomThatFits(requested, screenWidth, screenHeight, areaWidth, areaHeight)
          : DefaultZoom(screenWidth, screenHeight, areaWidth, areaHeight, scaleFactor, largest);
  // A side of zero or less counts as 1, so LargestOfShape never divides by zero.
  const int64_t sw = std::max(screenWidth, 1);
  const int64_t sh = std::max(screenHeight, 1);
  const bool known = areaWidth > 0 && areaHeight > 0;
  if (!known || (sw <= areaWidth && sh <= areaHeight)) {
    opening.width = static_cast<int32_t>(std::min<int64_t>(sw * opening.zoom, INT32_MAX));
    opening.height = static_cast<int32_t>(std::min<int64_t>(sh * opening.zoom, INT32_MAX));
    opening.minimumWidth = static_cast<int32_t>(sw);
    opening.minimumHeight = static_cast<int32_t>(sh);
    return opening;
  }
  // The narrower side of the area decides, as for a screen placed in a drawable area.
  const int64_t aw = areaWidth;
  const int64_t ah = areaHeight;
  int64_t width = 0;
  int64_t height = 0;
  LargestOfShape(sw, sh, aw, ah, width, height);
  opening.zoom = 1;
  // A very flat shape can round to nothing: 1000x1 in 500x500 gives height 0, raised to 1.
  opening.width = static_cast<int32_t>(std::max<int64_t>(width, 1));
  opening.height = static_cast<int32_t>(std::max<int64_t>(height, 1));
  opening.minimumWidth = opening.width;
  opening.minimumHeight = opening.height;
  opening.shrunk = true;
  return opening;
}

int32_t DesktopFromWindow(int32_t position, int32_t windowSize, int32_t areaSize) {
  if (windowSize <= 0 || areaSize <= 0 || windowSize == areaSize) return position;
  // Multiplying first keeps the fraction: unit 101 of an 800-unit window over 1200 pixels is
  // 151.5, so pixel 151.
  int64_t scaled = FloorDivide(int64_t{position} * areaSize, windowSize);
  return static_cast<int32_t>(std::clamp<int64_t>(scaled, INT32_MIN, INT32_MAX));
}

int32_t DesktopFromFraction(float fraction, int32_t areaSize) {
  if (!std::isfinite(fraction)) return 0;
  // Flooring keeps a touch just outside the window outside: -0.001 of 800 becomes -1, where a
  // plain cast would give 0. The clamp comes before the cast because a double beyond the int32_t
  // range cannot be converted.
  double value = std::floor(static_cast<double>(fraction) * areaSize);
  return static_cast<int32_t>(std::clamp(value, -1.0, static_cast<double>(areaSize)));
}

bool IsOnScreen(int32_t x, int32_t y, const ScreenPlacement& placement, int32_t screenWidth,
                int32_t screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return false;
  const int64_t dx = int64_t{x} - placement.left;
  const int64_t dy = int64_t{y} - placement.top;
  return dx >= 0 && dy >= 0 && dx < placement.width && dy < placement.height;
}

DevicePoint PenFromDesktop(int32_t x, int32_t y, const ScreenPlacement& placement,
                           int32_t screenWidth, int32_t screenHeight) {
  // Desktop pixel d of a picture `shown` long covers [d, d + 1) of it; its centre d + 1/2 lies
  // in device pixel floor((2d + 1) * size / (2 * shown)). At a whole zoom that is d / zoom.
  auto along = [](int64_t desktop, int64_t size, int64_t shown) {
    if (shown <= 0) return int64_t{0};
    // With 320 device pixels shown over 800, desktop pixel 2 gives 5 * 320 / 1600 = 1; measured
    // from its left edge it would give 0.
    return FloorDivide((2 * desktop + 1) * size, 2 * shown);
  };
  // With that picture at left 100, x = 50 comes out negative and becomes 0, and x = 950 gives 340,
  // which becomes 319.
  return {Clamp(along(int64_t{x} - placement.left, screenWidth, placement.width), screenWidth),
          Clamp(along(int64_t{y} - placement.top, screenHeight, placement.height), screenHeight)};
}

DevicePoint PenFromDesktop(int32_t x, int32_t y, int zoom, int32_t screenWidth,
                           int32_t screenHeight) {
  // Left and top stay 0, and the area sizes are not needed for the mapping.
  ScreenPlacement placement;
  placement.zoom = std::max(zoom, 1);
  placement.width = screenWidth * placement.zoom;
  placement.height = screenHeight * placement.zoom;
  return PenFromDesktop(x, y, placement, screenWidth, screenHeight);
}

DevicePoint PenFromTouch(float x, float y, int32_t screenWidth, int32_t screenHeight) {
  // At zoom 1 each pixel maps to itself: 0.5 of 320 is 160, and 1.0 gives 320, clamped to 319.
  return PenFromDesktop(DesktopFromFraction(x, screenWidth), DesktopFromFraction(y, screenHeight),
                        1, screenWidth, screenHeight);
}

}  // namespace platform
