// Putting glyphs on a surface: anti-aliased runs of text and the boxes behind them, always clipped.
#include <algorithm>

#include "platform/internal/text_faces.h"
#include "platform/text/face.h"

namespace platform::text {
namespace {

LONG ClampToLong(long long value) {
  return static_cast<LONG>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// Where drawing may land, in target pixels: the DC's clip within its target, and within `cut`
// (logical) when given.
RECT TargetClip(const DeviceContext& dc, const RECT* cut) {
  if (dc.target == nullptr) return RECT{0, 0, 0, 0};
  RECT clip = IntersectRects(dc.clip, RECT{0, 0, dc.target->width, dc.target->height});
  if (cut != nullptr) {
    RECT c{ClampToLong(static_cast<long long>(cut->left) + dc.origin.x),
           ClampToLong(static_cast<long long>(cut->top) + dc.origin.y),
           ClampToLong(static_cast<long long>(cut->right) + dc.origin.x),
           ClampToLong(static_cast<long long>(cut->bottom) + dc.origin.y)};
    clip = IntersectRects(clip, c);
  }
  return clip;
}

// `src` over `dst` with coverage `a` (1 to 254), each channel rounded; two channels at a time.
inline uint32_t Blend(uint32_t dst, uint32_t src, uint32_t a) {
  uint32_t inv = 255 - a;
  uint32_t rb = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * inv + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t ag = ((src >> 8) & 0x00FF00FFu) * a + ((dst >> 8) & 0x00FF00FFu) * inv + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ag;
}

}  // namespace

void DrawRun(DeviceContext& dc, Face* face, int x, int baselineY, const char16_t* text, int count,
             COLORREF colour, const RECT* cut) {
  if (face == nullptr || text == nullptr || count <= 0 || dc.target == nullptr) return;
  RECT clip = TargetClip(dc, cut);
  if (IsRectEmptyish(clip)) return;
  Surface& surface = *dc.target;
  // The target's memory made its own once, then walked row by row.
  uint32_t* const pixels = surface.pixels.data();
  const auto stride = static_cast<size_t>(surface.width);
  const uint32_t src = PixelFromColour(colour);
  long long pen = static_cast<long long>(x) + dc.origin.x;
  const long long baseline = static_cast<long long>(baselineY) + dc.origin.y;
  for (int i = 0; i < count;) {
    const Glyph& g = GlyphFor(*face, NextCodePoint(text, count, i));
    const long long gx = pen + g.left;
    const long long gy = baseline - g.top;
    pen += g.advance;
    if (g.width == 0) continue;
    const long long x0 = std::max<long long>(gx, clip.left);
    const long long x1 = std::min<long long>(gx + g.width, clip.right);
    const long long y0 = std::max<long long>(gy, clip.top);
    const long long y1 = std::min<long long>(gy + g.height, clip.bottom);
    if (x0 >= x1 || y0 >= y1) continue;
    const uint8_t* coverage = face->coverage.data() + g.offset;
    for (long long y = y0; y < y1; ++y) {
      uint32_t* row = pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(x0);
      const uint8_t* cov = coverage + (y - gy) * g.width + (x0 - gx);
      for (long long k = 0; k < x1 - x0; ++k) {
        uint32_t a = cov[k];
        if (a == 0) continue;
        row[k] = a == 255 ? src : Blend(row[k], src, a);
      }
    }
  }
}

void FillBox(DeviceContext& dc, const RECT& box, COLORREF colour, const RECT* cut) {
  RECT clip = TargetClip(dc, cut);
  RECT target{ClampToLong(static_cast<long long>(box.left) + dc.origin.x),
              ClampToLong(static_cast<long long>(box.top) + dc.origin.y),
              ClampToLong(static_cast<long long>(box.right) + dc.origin.x),
              ClampToLong(static_cast<long long>(box.bottom) + dc.origin.y)};
  RECT r = IntersectRects(clip, target);
  if (IsRectEmptyish(r)) return;
  const uint32_t pixel = PixelFromColour(colour);
  for (LONG y = r.top; y < r.bottom; ++y) std::fill(dc.target->Row(y) + r.left, dc.target->Row(y) + r.right, pixel);
}

}  // namespace platform::text
