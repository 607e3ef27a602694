// Copies between pictures: BitBlt, StretchBlt and TransparentImage, all cut to both surfaces.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi/clip.h"
#include "platform/gdi/handles.h"

namespace platform::gdi {

__extension__ using Wide = __int128;

void MapNearest(int64_t first, int64_t count, int64_t destLength, int64_t sourceStart,
                int64_t sourceLength, int64_t sourceLimit, int32_t* out) {
  for (int64_t i = 0; i < count; ++i) {
    // The source pixel whose span covers the centre of destination pixel (first + i).
    const Wide numerator = (Wide{2} * (first + i) + 1) * sourceLength;
    const int64_t pos = sourceStart + static_cast<int64_t>(numerator / (Wide{2} * destLength));
    out[i] = pos >= 0 && pos < sourceLimit ? static_cast<int32_t>(pos) : -1;
  }
}

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kRgbMask = 0x00FFFFFFu;

// Rows of at most this many pixels are copied by a loop of their own: the library's copy
// costs more in choosing its way than such a row takes.
constexpr size_t kShortRow = 64;

// Copies `count` pixels between two pictures.
void CopyRow(uint32_t* __restrict out, const uint32_t* __restrict in, size_t count) {
  if (count > kShortRow) {
    std::memcpy(out, in, count * sizeof(uint32_t));
    return;
  }
  // A plain loop the compiler runs on several pixels at once.
  for (size_t k = 0; k < count; ++k) out[k] = in[k];
}

// Copies the source rectangle (sx, sy, sw, sh: logical source coordinates) onto the logical
// destination rectangle (x, y, w, h) of `dest`, scaling by nearest neighbour when the sizes
// differ. With a key, source pixels of that colour leave the destination alone. Only pixels
// inside the destination's clip, the destination surface and the source surface are touched.
void CopyPixels(DeviceContext& dest, int64_t x, int64_t y, int64_t w, int64_t h,
                const Source& source, int64_t sx, int64_t sy, int64_t sw, int64_t sh,
                const uint32_t* key) {
  Surface& target = *dest.target;
  const Area full = TargetRect(dest, x, y, w, h);
  const Area writable = Intersect(Writable(dest), full);
  if (writable.Empty() || source.surface == nullptr) return;
  const int64_t srcLeft = sx + source.originX;
  const int64_t srcTop = sy + source.originY;
  const uint32_t orMask = source.forceOpaque ? kOpaque : 0u;
  const uint32_t keyRgb = key != nullptr ? (*key & kRgbMask) : 0u;

  if (sw == w && sh == h) {
    // One to one: destination pixel (dx, dy) takes source pixel (dx + shiftX, dy + shiftY).
    const int64_t shiftX = srcLeft - full.left;
    const int64_t shiftY = srcTop - full.top;
    const Area reach{-shiftX, -shiftY, source.surface->width - shiftX,
                     source.surface->height - shiftY};
    const Area area = Intersect(writable, reach);
    if (area.Empty()) return;
    const auto width = static_cast<size_t>(area.right - area.left);
    const bool same = source.surface == &target;
    if (key == nullptr && orMask == 0 && !same && shiftX == 0 && shiftY == 0 &&
        source.surface->width == target.width && source.surface->height == target.height &&
        area.left == 0 && area.top == 0 && area.right == target.width &&
        area.bottom == target.height) {
      // The whole picture shared (see BitBlt in platform/gdi.h).
      PixelVector old = target.pixels.Share(source.surface->pixels);
      if (!old.empty()) KeepFreedPixels(std::move(old));
      return;
    }
    // On one surface, walk rows from the far side so no source row is overwritten first.
    const bool upwards = same && shiftY < 0;
    // The target's memory made its own once (before the source's rows are looked at: on one
    // surface they are the same memory), then walked row by row.
    uint32_t* const targetPixels = target.pixels.data();
    const uint32_t* const sourcePixels = source.surface->pixels.data();
    const auto targetStride = static_cast<size_t>(target.width);
    const auto sourceStride = static_cast<size_t>(source.surface->width);
    if (key == nullptr && orMask == 0 && !same) {
      // Two pictures: rows copied straight, short ones (a tile's, a piece's) without a call.
      for (int64_t row = area.top; row < area.bottom; ++row) {
        CopyRow(
            targetPixels + static_cast<size_t>(row) * targetStride + area.left,
            sourcePixels + static_cast<size_t>(row + shiftY) * sourceStride + (area.left + shiftX),
            width);
      }
      return;
    }
    for (int64_t i = 0; i < area.bottom - area.top; ++i) {
      const int64_t row = upwards ? area.bottom - 1 - i : area.top + i;
      uint32_t* out = targetPixels + static_cast<size_t>(row) * targetStride + area.left;
      const uint32_t* in =
          sourcePixels + static_cast<size_t>(row + shiftY) * sourceStride + (area.left + shiftX);
      if (key == nullptr && orMask == 0) {
        std::memmove(out, in, width * sizeof(uint32_t));
      } else if (key == nullptr) {
        if (same) {
          std::memmove(out, in, width * sizeof(uint32_t));
          for (size_t k = 0; k < width; ++k) out[k] |= orMask;
        } else {
          for (size_t k = 0; k < width; ++k) out[k] = in[k] | orMask;
        }
      } else if (same && in < out) {
        for (size_t k = width; k-- > 0;) {
          if ((in[k] & kRgbMask) != keyRgb) out[k] = in[k] | kOpaque;
        }
      } else {
        // Every pixel written, the kept ones with what they held: no branch in the loop, so
        // the compiler runs it on several pixels at once.
        for (size_t k = 0; k < width; ++k) {
          const uint32_t p = in[k];
          out[k] = (p & kRgbMask) != keyRgb ? (p | kOpaque) : out[k];
        }
      }
    }
    return;
  }

  // Scaled: every destination pixel of the full rectangle maps to one source pixel, so the
  // part that is drawn looks exactly as it would inside the whole picture.
  const auto columns = static_cast<size_t>(writable.right - writable.left);
  const auto rows = static_cast<size_t>(writable.bottom - writable.top);
  std::vector<int32_t> mapX(columns);
  std::vector<int32_t> mapY(rows);
  MapNearest(writable.left - full.left, static_cast<int64_t>(columns), w, srcLeft, sw,
             source.surface->width, mapX.data());
  MapNearest(writable.top - full.top, static_cast<int64_t>(rows), h, srcTop, sh,
             source.surface->height, mapY.data());
  // Reading and writing one surface: read from a copy taken before the first write.
  Surface copy;
  const Surface* from = source.surface;
  if (from == &target) {
    copy = target;
    from = &copy;
  }
  for (size_t j = 0; j < rows; ++j) {
    if (mapY[j] < 0) continue;
    const uint32_t* in = from->Row(mapY[j]);
    uint32_t* out =
        target.Row(static_cast<int32_t>(writable.top + static_cast<int64_t>(j))) + writable.left;
    for (size_t k = 0; k < columns; ++k) {
      if (mapX[k] < 0) continue;
      const uint32_t p = in[mapX[k]];
      if (key != nullptr && (p & kRgbMask) == keyRgb) continue;
      out[k] = p | orMask | (key != nullptr ? kOpaque : 0u);
    }
  }
}

bool Fills(DWORD rop) { return rop == BLACKNESS || rop == WHITENESS || rop == PATCOPY; }

}  // namespace
}  // namespace platform::gdi

using platform::DeviceContext;

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  if (platform::gdi::Fills(rop)) return PatBlt(dest, x, y, width, height, rop);
  DeviceContext* d = platform::ToDC(dest);
  DeviceContext* s = platform::ToDC(src);
  if (d == nullptr || s == nullptr || rop != SRCCOPY || width < 0 || height < 0) return FALSE;
  if (d->target == nullptr) return FALSE;
  platform::gdi::CopyPixels(*d, x, y, width, height, platform::gdi::SourceOfDC(*s), srcX, srcY,
                            width, height, nullptr);
  return TRUE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
  if (platform::gdi::Fills(rop)) return PatBlt(dest, x, y, width, height, rop);
  DeviceContext* d = platform::ToDC(dest);
  DeviceContext* s = platform::ToDC(src);
  if (d == nullptr || s == nullptr || rop != SRCCOPY) return FALSE;
  if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0 || d->target == nullptr) {
    return FALSE;
  }
  if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return TRUE;
  platform::gdi::CopyPixels(*d, x, y, width, height, platform::gdi::SourceOfDC(*s), srcX, srcY,
                            srcWidth, srcHeight, nullptr);
  return TRUE;
}

BOOL TransparentImage(HDC dest, int x, int y, int width, int height, HANDLE src, int srcX, int srcY,
                      int srcWidth, int srcHeight, COLORREF transparent) {
  DeviceContext* d = platform::ToDC(dest);
  if (d == nullptr || d->target == nullptr) return FALSE;
  if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) return FALSE;
  // The source is either a DC or a bitmap; the handle table tells them apart.
  platform::gdi::Source source;
  if (DeviceContext* s = platform::ToDC(reinterpret_cast<HDC>(src)); s != nullptr) {
    source = platform::gdi::SourceOfDC(*s);
  } else {
    platform::GdiObject* object = platform::ToGdiObject(src);
    if (object == nullptr || object->kind != platform::GdiKind::Bitmap) return FALSE;
    source = platform::gdi::SourceOfBitmap(*static_cast<platform::GdiBitmap*>(object));
  }
  if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return TRUE;
  const uint32_t key = platform::PixelFromColour(transparent);
  platform::gdi::CopyPixels(*d, x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, &key);
  return TRUE;
}
