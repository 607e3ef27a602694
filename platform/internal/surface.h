// A picture in memory: the device's screen, a window's own pixels, or a bitmap's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/internal/shared_pixels.h"
#include "platform/types.h"

namespace platform {

// Pixels are 0xAARRGGBB. Alpha is 0xFF everywhere except in icons that carry their own.
struct Surface {
  int32_t width = 0;
  int32_t height = 0;
  SharedPixels pixels;  // row-major, width * height; shared by copies until written

  void Resize(int32_t newWidth, int32_t newHeight, uint32_t fill = 0xFF000000u) {
    width = newWidth < 0 ? 0 : newWidth;
    height = newHeight < 0 ? 0 : newHeight;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
  }
  uint32_t* Row(int32_t y) {
    return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
  }
  const uint32_t* Row(int32_t y) const {
    return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
  }
};

// COLORREF (0x00BBGGRR) to an opaque pixel and back.
constexpr uint32_t PixelFromColour(COLORREF c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF ColourFromPixel(uint32_t p) {
  return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

// The intersection of two rectangles; empty (right <= left or bottom <= top) when apart.
inline RECT IntersectRects(const RECT& a, const RECT& b) {
  RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}
inline bool IsRectEmptyish(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace platform
