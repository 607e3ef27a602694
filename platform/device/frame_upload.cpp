// The rows of a new frame that differ from the one uploaded before.
#include "platform/device/frame_upload.h"

#include <cstring>

namespace platform {

RowBand TakeChangedRows(std::vector<uint32_t>& kept, const Surface& screen) {
  if (kept.size() != screen.pixels.size() || kept.empty()) {
    kept = screen.pixels;
    return RowBand{0, screen.height};
  }
  const auto width = static_cast<size_t>(screen.width);
  const size_t rowBytes = width * sizeof(uint32_t);
  RowBand band{screen.height, 0};
  for (int32_t y = 0; y < screen.height; ++y) {
    uint32_t* old = kept.data() + static_cast<size_t>(y) * width;
    const uint32_t* now = screen.Row(y);
    // One pass over each row: compared, and copied only where it changed.
    if (std::memcmp(old, now, rowBytes) == 0) continue;
    std::memcpy(old, now, rowBytes);
    if (y < band.first) band.first = y;
    band.end = y + 1;
  }
  return band.Empty() ? RowBand{} : band;
}

}  // namespace platform
