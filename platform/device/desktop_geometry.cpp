// Zoom and pen-position arithmetic between the desktop window and the device's screen.
#include "platform/device/desktop_geometry.h"

#include <algorithm>
#include <cmath>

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

DevicePoint PenFromDesktop(int32_t x, int32_t y, int zoom, int32_t screenWidth,
                           int32_t screenHeight) {
  int64_t scale = zoom < 1 ? 1 : zoom;
  return {Clamp(FloorDivide(x, scale), screenWidth), Clamp(FloorDivide(y, scale), screenHeight)};
}

DevicePoint PenFromTouch(float x, float y, int32_t screenWidth, int32_t screenHeight) {
  auto scaled = [](float fraction, int32_t size) {
    if (!std::isfinite(fraction)) return int64_t{0};
    double value = std::floor(static_cast<double>(fraction) * size);
    return static_cast<int64_t>(std::clamp(value, -1.0, static_cast<double>(size)));
  };
  return {Clamp(scaled(x, screenWidth), screenWidth), Clamp(scaled(y, screenHeight), screenHeight)};
}

}  // namespace platform
