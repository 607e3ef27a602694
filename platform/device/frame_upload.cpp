// The part of a new frame that differs from the one uploaded before.
#include "platform/device/frame_upload.h"

#include <cstring>

namespace platform {

RECT TakeChangedArea(PixelVector& kept, const Surface& screen, const RECT& changed) {
  if (kept.size() != screen.pixels.size() || kept.empty()) {
    kept = screen.pixels;
    return RECT{0, 0, screen.width, screen.height};
  }
  const RECT area = IntersectRects(changed, RECT{0, 0, screen.width, screen.height});
  if (IsRectEmptyish(area)) return RECT{0, 0, 0, 0};
  const auto width = static_cast<size_t>(screen.width);
  const size_t bytes = static_cast<size_t>(area.right - area.left) * sizeof(uint32_t);
  LONG first = area.bottom;
  LONG end = area.top;
  for (LONG y = area.top; y < area.bottom; ++y) {
    uint32_t* old = kept.data() + static_cast<size_t>(y) * width + area.left;
    const uint32_t* now = screen.Row(y) + area.left;
    // One pass over each row: compared, and copied only where it changed.
    if (std::memcmp(old, now, bytes) == 0) continue;
    std::memcpy(old, now, bytes);
    if (y < first) first = y;
    end = y + 1;
  }
  if (end <= first) return RECT{0, 0, 0, 0};
  return RECT{area.left, first, area.right, end};
}

}  // namespace platform
