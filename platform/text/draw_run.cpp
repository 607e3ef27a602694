// Putting glyphs on a surface: anti-aliased runs of text and the boxes behind them, always clipped.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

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

// The last run drawn and the pixels it covered, before and after. The same run (face, text,
// colour, place, clip) drawn again over the same pixels leaves the same pixels, so they are
// copied rather than blended anew: the game draws its score at every paint, over what the last
// paint of the reused off-screen memory left there. Each thread keeps its own, so threads that
// draw at once never share it.
struct LastRun {
  const Face* face = nullptr;
  FaceKey key;
  std::u16string text;
  uint32_t colour = 0;
  long long pen = 0;
  long long baseline = 0;
  RECT clip{};
  RECT box{};
  std::vector<uint32_t> before;
  std::vector<uint32_t> after;
  bool changes = true;  // after differs from before
  bool valid = false;
};

LastRun& TheLastRun() {
  static thread_local LastRun last;
  return last;
}

// Runs larger than this are drawn without being kept.
constexpr long long kMostPixelsKept = 64 * 1024;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Walks the run's glyphs from `pen`, handing `each` every glyph that reaches into `clip` with
// its top-left corner (gx, gy) and the part of it inside the clip (x0, y0 to x1, y1).
template <typename Each>
void ForEachClippedGlyph(Face& face, long long pen, long long baseline, const char16_t* text,
                         int count, const RECT& clip, Each each) {
  for (int i = 0; i < count;) {
    const Glyph& g = GlyphFor(face, NextCodePoint(text, count, i));
    const long long gx = pen + g.left;
    const long long gy = baseline - g.top;
    pen += g.advance;
    if (g.width == 0) continue;
    const long long x0 = std::max<long long>(gx, clip.left);
    const long long x1 = std::min<long long>(gx + g.width, clip.right);
    const long long y0 = std::max<long long>(gy, clip.top);
    const long long y1 = std::min<long long>(gy + g.height, clip.bottom);
    if (x0 >= x1 || y0 >= y1) continue;
    each(g, gx, gy, x0, y0, x1, y1);
  }
}

// The pixels the run's glyphs reach within `clip`, in target pixels; empty when none.
RECT InkBox(Face& face, long long pen, long long baseline, const char16_t* text, int count,
            const RECT& clip) {
  long long left = LLONG_MAX, top = LLONG_MAX, right = LLONG_MIN, bottom = LLONG_MIN;
  ForEachClippedGlyph(face, pen, baseline, text, count, clip,
                      [&](const Glyph&, long long, long long, long long x0, long long y0,
                          long long x1, long long y1) {
                        left = std::min(left, x0);
                        top = std::min(top, y0);
                        right = std::max(right, x1);
                        bottom = std::max(bottom, y1);
                      });
  if (left >= right) return RECT{0, 0, 0, 0};
  return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
              static_cast<LONG>(bottom)};
}

// Copies the box's rows of the surface into `store`.
void SaveBox(const Surface& surface, const RECT& box, std::vector<uint32_t>& store) {
  const auto w = static_cast<size_t>(box.right - box.left);
  store.resize(w * static_cast<size_t>(box.bottom - box.top));
  for (LONG y = box.top; y < box.bottom; ++y) {
    std::memcpy(store.data() + static_cast<size_t>(y - box.top) * w, surface.Row(y) + box.left,
                w * sizeof(uint32_t));
  }
}

// Whether the box's rows of the surface are those of `store`.
bool BoxHolds(const Surface& surface, const RECT& box, const std::vector<uint32_t>& store) {
  const auto w = static_cast<size_t>(box.right - box.left);
  for (LONG y = box.top; y < box.bottom; ++y) {
    if (std::memcmp(store.data() + static_cast<size_t>(y - box.top) * w, surface.Row(y) + box.left,
                    w * sizeof(uint32_t)) != 0) {
      return false;
    }
  }
  return true;
}

// Copies `store` back into the box's rows of the surface.
void RestoreBox(Surface& surface, const RECT& box, const std::vector<uint32_t>& store) {
  const auto w = static_cast<size_t>(box.right - box.left);
  for (LONG y = box.top; y < box.bottom; ++y) {
    std::memcpy(surface.Row(y) + box.left, store.data() + static_cast<size_t>(y - box.top) * w,
                w * sizeof(uint32_t));
  }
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
  const RECT box = InkBox(*face, pen, baseline, text, count, clip);
  if (IsRectEmptyish(box)) return;
  LastRun& last = TheLastRun();
  const bool keep =
      static_cast<long long>(box.right - box.left) * (box.bottom - box.top) <= kMostPixelsKept;
  if (keep) {
    const bool sameRun = last.valid && last.face == face && last.key == face->key &&
                         last.colour == src && last.pen == pen && last.baseline == baseline &&
                         SameRect(last.clip, clip) && SameRect(last.box, box) &&
                         last.text.size() == static_cast<size_t>(count) &&
                         std::equal(text, text + count, last.text.begin());
    if (sameRun && BoxHolds(surface, box, last.before)) {
      if (last.changes) RestoreBox(surface, box, last.after);
      return;
    }
    last.valid = false;
    last.face = face;
    last.key = face->key;
    last.text.assign(text, static_cast<size_t>(count));
    last.colour = src;
    last.pen = pen;
    last.baseline = baseline;
    last.clip = clip;
    last.box = box;
    SaveBox(surface, box, last.before);
  }
  const auto blend = [&](const Glyph& g, long long gx, long long gy, long long x0, long long y0,
                         long long x1, long long y1) {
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
  };
  ForEachClippedGlyph(*face, pen, baseline, text, count, clip, blend);
  if (keep) {
    SaveBox(surface, box, last.after);
    last.changes = last.after != last.before;
    last.valid = true;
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
  for (LONG y = r.top; y < r.bottom; ++y) {
    std::fill(dc.target->Row(y) + r.left, dc.target->Row(y) + r.right, pixel);
  }
}

}  // namespace platform::text
