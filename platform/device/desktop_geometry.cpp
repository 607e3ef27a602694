// Zoom, placement and pen-position arithmetic between the desktop window and the device's screen.
#include "platform/device/desktop_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

int32_t Clamp(int64_t value, int32_t size) {
  if (size <= 0) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, size - 1));
}

// Division that rounds towards minus infinity: desktop pixel -1 is left of device pixel 0.
int64_t FloorDivide(int64_t value, int64_t divisor) {
  int64_t quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

int FittingZoom(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth, int32_t areaHeight,
                int largest) {
  if (screenWidth <= 0 || screenHeight <= 0) return 1;
  int zoom = static_cast<int>(std::min(areaWidth / screenWidth, areaHeight / screenHeight));
  return std::clamp(zoom, 1, std::max(largest, 1));
}

int DesktopScaleFactor(const char* gdkScale, const char* qtScaleFactor, float dpi) {
  constexpr double kLargestFactor = 16.0;
  if (gdkScale != nullptr) {
    char* end = nullptr;
    long value = std::strtol(gdkScale, &end, 10);
    if (end != gdkScale && *end == '\0' && value >= 1) {
      return static_cast<int>(std::min<long>(value, static_cast<long>(kLargestFactor)));
    }
  }
  if (qtScaleFactor != nullptr) {
    char* end = nullptr;
    double value = std::strtod(qtScaleFactor, &end);
    if (end != qtScaleFactor && *end == '\0' && std::isfinite(value) && value > 0) {
      return static_cast<int>(std::clamp(std::round(value), 1.0, kLargestFactor));
    }
  }
  if (std::isfinite(dpi) && dpi > 0) {
    return static_cast<int>(std::clamp(std::round(static_cast<double>(dpi) / 96.0), 1.0,
                                       kLargestFactor));
  }
  return 1;
}

int DefaultZoom(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth, int32_t areaHeight,
                int scaleFactor, int largest) {
  if (areaWidth <= 0 || areaHeight <= 0) return std::clamp(scaleFactor, 1, std::max(largest, 1));
  return FittingZoom(screenWidth, screenHeight, areaWidth, areaHeight, largest);
}

ScreenPlacement PlaceScreen(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth,
                            int32_t areaHeight, int largest) {
  ScreenPlacement placement;
  placement.zoom = FittingZoom(screenWidth, screenHeight, areaWidth, areaHeight, largest);
  placement.areaWidth = std::max(areaWidth, 0);
  placement.areaHeight = std::max(areaHeight, 0);
  auto offset = [&](int32_t area, int32_t size) {
    int64_t shown = int64_t{size} * placement.zoom;
    return static_cast<int32_t>(FloorDivide(int64_t{std::max(area, 0)} - shown, 2));
  };
  placement.left = offset(areaWidth, screenWidth);
  placement.top = offset(areaHeight, screenHeight);
  return placement;
}

int32_t DesktopFromWindow(int32_t position, int32_t windowSize, int32_t areaSize) {
  if (windowSize <= 0 || areaSize <= 0 || windowSize == areaSize) return position;
  int64_t scaled = FloorDivide(int64_t{position} * areaSize, windowSize);
  return static_cast<int32_t>(std::clamp<int64_t>(scaled, INT32_MIN, INT32_MAX));
}

int32_t DesktopFromFraction(float fraction, int32_t areaSize) {
  if (!std::isfinite(fraction)) return 0;
  double value = std::floor(static_cast<double>(fraction) * areaSize);
  return static_cast<int32_t>(std::clamp(value, -1.0, static_cast<double>(areaSize)));
}

bool IsOnScreen(int32_t x, int32_t y, const ScreenPlacement& placement, int32_t screenWidth,
                int32_t screenHeight) {
  int64_t zoom = std::max(placement.zoom, 1);
  int64_t dx = int64_t{x} - placement.left;
  int64_t dy = int64_t{y} - placement.top;
  return dx >= 0 && dy >= 0 && dx < screenWidth * zoom && dy < screenHeight * zoom;
}

DevicePoint PenFromDesktop(int32_t x, int32_t y, const ScreenPlacement& placement,
                           int32_t screenWidth, int32_t screenHeight) {
  int64_t zoom = std::max(placement.zoom, 1);
  return {Clamp(FloorDivide(int64_t{x} - placement.left, zoom), screenWidth),
          Clamp(FloorDivide(int64_t{y} - placement.top, zoom), screenHeight)};
}

DevicePoint PenFromDesktop(int32_t x, int32_t y, int zoom, int32_t screenWidth,
                           int32_t screenHeight) {
  ScreenPlacement placement;
  placement.zoom = zoom;
  return PenFromDesktop(x, y, placement, screenWidth, screenHeight);
}

DevicePoint PenFromTouch(float x, float y, int32_t screenWidth, int32_t screenHeight) {
  return PenFromDesktop(DesktopFromFraction(x, screenWidth), DesktopFromFraction(y, screenHeight),
                        1, screenWidth, screenHeight);
}

}  // namespace platform
