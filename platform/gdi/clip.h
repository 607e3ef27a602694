// Clipping of drawing rectangles to a DC's clip, its target and a source picture.
#pragma once

#include <cstdint>

#include "platform/internal/gdi_objects.h"
#include "platform/internal/surface.h"

namespace platform::gdi {

// A half-open rectangle in pixels of one surface; wide enough that no sum of an int and an
// origin can overflow.
struct Area {
  int64_t left = 0;
  int64_t top = 0;
  int64_t right = 0;
  int64_t bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
};

inline Area Intersect(const Area& a, const Area& b) {
  Area r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

inline Area Bounds(const Surface& s) { return Area{0, 0, s.width, s.height}; }

// The logical rectangle (x, y, width, height) of `dc` in target pixels, uncut.
inline Area TargetRect(const DeviceContext& dc, int64_t x, int64_t y, int64_t width,
                       int64_t height) {
  const int64_t left = x + dc.origin.x;
  const int64_t top = y + dc.origin.y;
  return Area{left, top, left + width, top + height};
}

// Where `dc` may write: its clip rectangle within its target (empty without a target).
inline Area Writable(const DeviceContext& dc) {
  if (dc.target == nullptr) return Area{};
  return Intersect(Area{dc.clip.left, dc.clip.top, dc.clip.right, dc.clip.bottom},
                   Bounds(*dc.target));
}

// A picture to copy from: a DC's target (with its origin) or a bitmap's own pixels.
struct Source {
  const Surface* surface = nullptr;
  int64_t originX = 0;
  int64_t originY = 0;
  bool forceOpaque = false;  // the picture carries alpha: copies land opaque
};

inline Source SourceOfDC(const DeviceContext& dc) {
  Source s;
  s.surface = dc.target;
  s.originX = dc.origin.x;
  s.originY = dc.origin.y;
  s.forceOpaque = dc.memory && dc.bitmap != nullptr && dc.bitmap->hasAlpha;
  return s;
}

inline Source SourceOfBitmap(const GdiBitmap& bitmap) {
  Source s;
  s.surface = &bitmap.surface;
  s.forceOpaque = bitmap.hasAlpha;
  return s;
}

// For a scaled copy: for each of `count` destination positions starting `first` positions
// into a destination run of `destLength`, the source position (nearest neighbour, pixel
// centres) within [0, sourceLimit), or -1 when it falls outside the source picture.
// `sourceStart` is where the source run begins in its picture.
void MapNearest(int64_t first, int64_t count, int64_t destLength, int64_t sourceStart,
                int64_t sourceLength, int64_t sourceLimit, int32_t* out);

}  // namespace platform::gdi
