// Memory DCs with a bitmap of a known pattern, for the drawing tests.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "platform/internal/gdi_objects.h"

namespace gdi_test {

// A memory DC with its own bitmap selected; both released on destruction.
class Canvas {
 public:
  Canvas(int width, int height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, width, height);
    previous_ = SelectObject(dc_, bitmap_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  platform::Surface& surface() const {
    return static_cast<platform::GdiBitmap*>(platform::ToGdiObject(bitmap_))->surface;
  }
  uint32_t At(int x, int y) const { return surface().Row(y)[x]; }
  // Fills every pixel with a colour unique to its position (opaque).
  void Pattern(uint32_t seed) const {
    platform::Surface& s = surface();
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        s.Row(y)[x] = 0xFF000000u |
                      ((seed * 2654435761u + static_cast<uint32_t>(y * 977 + x * 13)) & 0xFFFFFFu);
      }
    }
  }
  void Fill(uint32_t pixel) const {
    for (uint32_t& p : surface().pixels) p = pixel;
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace gdi_test
