// Area-averaging resize with alpha weighting.
#include "platform/gdi/scale.h"

namespace platform::gdi {

Surface ScaleSurface(const Surface& source, int32_t width, int32_t height) {
  Surface out;
  out.Resize(width, height, 0);
  if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return out;
  const int64_t sw = source.width;
  const int64_t sh = source.height;
  for (int64_t y = 0; y < height; ++y) {
    // The source rows this row covers: at least one.
    const int64_t y0 = y * sh / height;
    int64_t y1 = ((y + 1) * sh + height - 1) / height;
    if (y1 <= y0) y1 = y0 + 1;
    uint32_t* dest = out.Row(static_cast<int32_t>(y));
    for (int64_t x = 0; x < width; ++x) {
      const int64_t x0 = x * sw / width;
      int64_t x1 = ((x + 1) * sw + width - 1) / width;
      if (x1 <= x0) x1 = x0 + 1;
      uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;
      for (int64_t sy = y0; sy < y1; ++sy) {
        const uint32_t* row = source.Row(static_cast<int32_t>(sy));
        for (int64_t sx = x0; sx < x1; ++sx) {
          const uint32_t p = row[sx];
          const uint32_t pa = p >> 24;
          a += pa;
          r += ((p >> 16) & 0xFFu) * pa;
          g += ((p >> 8) & 0xFFu) * pa;
          b += (p & 0xFFu) * pa;
          ++n;
        }
      }
      if (a == 0) {
        dest[x] = 0;
        continue;
      }
      const auto alpha = static_cast<uint32_t>((a + n / 2) / n);
      const auto red = static_cast<uint32_t>((r + a / 2) / a);
      const auto green = static_cast<uint32_t>((g + a / 2) / a);
      const auto blue = static_cast<uint32_t>((b + a / 2) / a);
      dest[x] = (alpha << 24) | (red << 16) | (green << 8) | blue;
    }
  }
  return out;
}

}  // namespace platform::gdi
