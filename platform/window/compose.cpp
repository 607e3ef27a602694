// Composition: the screen made from every window's own picture in z-order, reduced to the
// device's colour depth and presented only when something changed, at most once a refresh.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/window/palette.h"
#include "platform/window/state.h"

namespace platform::wm {
namespace {

constexpr uint32_t kDesktop = 0xFF000000u;  // where no window is

// Hands `rows` each row span of `w`'s picture at screen position `at` that lies within
// `clip` (input, screen position, pixel count), then those of its visible children within its
// client area, lowest first: painted in this order, the upper windows cover the lower.
template <typename Rows>
void WindowRows(const Window& w, POINT at, const RECT& clip, Rows& rows) {
  const RECT whole{at.x, at.y, at.x + w.surface.width, at.y + w.surface.height};
  const RECT r = IntersectRects(whole, clip);
  if (!IsRectEmptyish(r)) {
    for (LONG y = r.top; y < r.bottom; ++y) {
      rows(w.surface.Row(y - at.y) + (r.left - at.x), r.left, y, r.right - r.left);
    }
  }
  if (w.children.empty()) return;
  RECT client = w.ClientInSurface();
  OffsetBy(client, at.x, at.y);
  const RECT childClip = IntersectRects(client, clip);
  if (IsRectEmptyish(childClip)) return;
  for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
    const Window* child = Find(*it);
    if (child == nullptr || (child->style & WS_VISIBLE) == 0) continue;
    WindowRows(*child, POINT{client.left + child->x, client.top + child->y}, childClip, rows);
  }
}

// Every row span of the screen's `area` as the windows make it, lowest window first: the
// desktop first where no window covers the whole area (from `desktop`, a row of its colour
// as wide as the screen), then each visible top-level window and its children.
template <typename Rows>
void ScreenRows(const DeviceState& device, const RECT& area, const PixelVector& desktop,
                Rows& rows) {
  bool covered = false;
  for (HWND h : device.topLevels) {
    const Window* w = Find(h);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0) continue;
    const RECT whole{w->x, w->y, w->x + w->surface.width, w->y + w->surface.height};
    const RECT inside = IntersectRects(whole, area);
    covered = covered || (inside.left == area.left && inside.top == area.top &&
                          inside.right == area.right && inside.bottom == area.bottom);
  }
  if (!covered) {
    for (LONG y = area.top; y < area.bottom; ++y) {
      rows(desktop.data() + area.left, area.left, y, area.right - area.left);
    }
  }
  for (auto it = device.topLevels.rbegin(); it != device.topLevels.rend(); ++it) {
    const Window* w = Find(*it);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0) continue;
    WindowRows(*w, POINT{w->x, w->y}, area, rows);
  }
}

uint32_t Grey(uint32_t p) {
  const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return (r * 77 + g * 150 + b * 29) >> 8;
}

uint32_t GreyPixel(uint32_t level) { return 0xFF000000u | (level << 16) | (level << 8) | level; }

uint64_t RefreshRate(const DeviceState& device) {
  return static_cast<uint64_t>(std::max(device.backend->RefreshRate(), 1));
}

// The display refresh that millisecond `time` falls in.
uint64_t RefreshAt(const DeviceState& device, uint64_t time) {
  return time * RefreshRate(device) / 1000;
}

// Whether a frame shown now would be the first of its refresh.
bool RefreshFree(DeviceState& device) {
  return !device.framed || RefreshAt(device, Now()) > device.frameRefresh;
}

// Hands `spans` one row writer after another for the device's depth (defined below).
template <typename Spans>
void ReduceRows(Spans& spans, int bitsPerPixel);

// Rows reduced together before they are compared with the screen: few enough to stay in the
// processor's nearest caches at the widest screen.
constexpr LONG kBandRows = 8;

// Reduces the screen's `area` to the device's depth a band of rows at a time (`spansOf(part,
// each)` hands `each` every row span of `part`: input, screen x, screen y, pixel count, the
// lowest window first) and stores each row into the presented screen only where it differs
// from what that shows. Returns the rows that changed, across `area`'s columns; empty when no
// pixel did. Windows drawn over one another never count as a change of what lies under them:
// a band where every pixel comes from one span only is reduced straight into the presented
// screen, each span noting whether it changed a pixel on the way; a band where windows lie
// over one another goes through `band` first and is compared row by row.
template <typename SpansOf>
RECT ReduceChanged(DeviceState& device, const RECT& area, SpansOf spansOf) {
  Surface& presented = device.presented;
  Surface& band = device.band;
  if (band.width != presented.width || band.height != kBandRows) {
    band.Resize(presented.width, kBandRows);
  }
  uint32_t* const bandPixels = band.pixels.data();
  uint32_t* const shownPixels = presented.pixels.data();
  const auto stride = static_cast<size_t>(presented.width);
  const size_t bytes = static_cast<size_t>(area.right - area.left) * sizeof(uint32_t);
  LONG first = area.bottom;
  LONG end = area.top;
  for (LONG top = area.top; top < area.bottom; top += kBandRows) {
    const RECT part{area.left, top, area.right, std::min(top + kBandRows, area.bottom)};
    // Every pixel of the band comes from one span at least: as many span pixels as the band
    // has means none is drawn twice.
    int64_t spanPixels = 0;
    auto tally = [&spanPixels](const uint32_t*, LONG, LONG, LONG count) { spanPixels += count; };
    spansOf(part, tally);
    const int64_t bandPixelCount =
        int64_t{part.right - part.left} * int64_t{part.bottom - part.top};
    // The palette's reduction tells no change: its bands go the way of the compare.
    if (spanPixels == bandPixelCount && device.config.bitsPerPixel != 8) {
      auto direct = [&](auto&& row) {
        auto each = [&](const uint32_t* in, LONG x, LONG y, LONG count) {
          if (row(in, shownPixels + static_cast<size_t>(y) * stride + x, count) == 0) return;
          first = std::min(first, y);
          end = std::max(end, y + 1);
        };
        spansOf(part, each);
      };
      ReduceRows(direct, device.config.bitsPerPixel);
      continue;
    }
    auto spans = [&](auto&& row) {
      auto each = [&](const uint32_t* in, LONG x, LONG y, LONG count) {
        row(in, bandPixels + static_cast<size_t>(y - top) * stride + x, count);
      };
      spansOf(part, each);
    };
    ReduceRows(spans, device.config.bitsPerPixel);
    for (LONG y = part.top; y < part.bottom; ++y) {
      const uint32_t* now = bandPixels + static_cast<size_t>(y - top) * stride + area.left;
      uint32_t* shown = shownPixels + static_cast<size_t>(y) * stride + area.left;
      if (std::memcmp(shown, now, bytes) == 0) continue;
      std::memcpy(shown, now, bytes);
      first = std::min(first, y);
      end = y + 1;
    }
  }
  if (end <= first) return RECT{0, 0, 0, 0};
  return RECT{area.left, first, area.right, end};
}

// Makes the 32-bit screen (`composed`) afresh within `area`.
void ComposeArea(DeviceState& device, const RECT& area) {
  const PixelVector desktop(static_cast<size_t>(device.composed.width), kDesktop);
  auto copy = [&device](const uint32_t* in, LONG x, LONG y, LONG count) {
    std::memcpy(device.composed.Row(y) + x, in, static_cast<size_t>(count) * sizeof(uint32_t));
  };
  ScreenRows(device, area, desktop, copy);
}

void Compose(DeviceState& device) {
  // A window DC still out may have been drawn through at any time.
  for (auto& entry : device.windows) {
    if (!entry.second->dcs.empty()) MarkWindowDirty(*entry.second);
  }
  const RECT area =
      IntersectRects(device.dirty, RECT{0, 0, device.composed.width, device.composed.height});
  device.dirty = RECT{0, 0, 0, 0};
  if (IsRectEmptyish(area)) return;
  RECT changed;
  if (!device.screenDCs.empty()) {
    // A screen DC reads and draws the 32-bit screen: it is made first, then reduced.
    ComposeArea(device, area);
    changed = ReduceChanged(device, area, [&device](const RECT& part, auto& each) {
      for (LONG y = part.top; y < part.bottom; ++y) {
        each(device.composed.Row(y) + part.left, part.left, y, part.right - part.left);
      }
    });
  } else {
    // No one looks at the 32-bit screen: the windows' pixels are reduced straight from the
    // windows, one pass instead of two, and the 32-bit one is made when a screen DC next asks
    // for it (UpdateComposedScreen).
    const PixelVector desktop(static_cast<size_t>(device.composed.width), kDesktop);
    changed = ReduceChanged(device, area, [&](const RECT& part, auto& each) {
      ScreenRows(device, part, desktop, each);
    });
    device.composedStale = true;
  }
  device.framed = true;
  device.frameRefresh = RefreshAt(device, Now());
  device.backend->Present(device.presented, changed);
}

}  // namespace

namespace {

// The reduction of one row span: a plain loop the compiler runs on several pixels at once,
// made by GCC for this processor's wider vectors as well as the plain ones, chosen when the
// program starts (an ELF feature: not on Windows, nor in the browser).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define DRAVIK_WIDER_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define DRAVIK_WIDER_VECTORS
#endif
// Returns 0 when every pixel written was what `out` held already.
template <typename Reduce>
DRAVIK_WIDER_VECTORS uint32_t ReduceSpan(const uint32_t* __restrict in, uint32_t* __restrict out,
                                         LONG count, Reduce reduce) {
  uint32_t changed = 0;
  for (LONG x = 0; x < count; ++x) {
    const uint32_t pixel = reduce(in[x]);
    changed |= pixel ^ out[x];
    out[x] = pixel;
  }
  return changed;
}
#undef DRAVIK_WIDER_VECTORS

// Calls `spans` with a writer that reduces a row span (input, output, pixel count) to the
// depth and returns 0 when no pixel of the output changed; `spans` hands it every span.
template <typename Spans>
void ReduceRows(Spans& spans, int bitsPerPixel) {
  // One loop per depth, each plain enough for the compiler to run on several pixels at once.
  const auto each = [&](auto reduce) {
    spans([&reduce](const uint32_t* in, uint32_t* out, LONG count) {
      return ReduceSpan(in, out, count, reduce);
    });
  };
  switch (bitsPerPixel) {
    case 1:
      each([](uint32_t p) { return Grey(p) >= 128 ? 0xFFFFFFFFu : 0xFF000000u; });
      break;
    case 2:
      // The four greys of the device's palette (black, dark grey, light grey, white), each
      // pixel taking the nearest: the system's greys 128 and 192 stay apart from each other
      // and from white, as light-grey marks over white pictures need.
      each([](uint32_t p) {
        const uint32_t g = Grey(p);
        return GreyPixel(g < 64 ? 0u : g < 160 ? 128u : g < 224 ? 192u : 255u);
      });
      break;
    case 4:
      // Sixteen even greys (0, 17 ... 255), each pixel taking the nearest.
      each([](uint32_t p) { return GreyPixel((Grey(p) + 8u) / 17u * 17u); });
      break;
    case 8:
      // Tells no change (it is never asked to: see ReduceChanged).
      spans([](const uint32_t* in, uint32_t* out, LONG count) {
        ReduceRowToPalette(in, out, count);
        return ~0u;
      });
      break;
    case 16:
      // 5-6-5: the kept high bits of each channel, repeated into its low bits.
      each([](uint32_t p) {
        return 0xFF000000u | (p & 0xF8FCF8u) | ((p >> 5) & 0x070007u) | ((p >> 6) & 0x000300u);
      });
      break;
    default:
      each([](uint32_t p) { return p | 0xFF000000u; });
      break;
  }
}

}  // namespace

void UpdateComposedScreen(DeviceState& device) {
  if (!device.composedStale) return;
  device.composedStale = false;
  ComposeArea(device, RECT{0, 0, device.composed.width, device.composed.height});
}

void ComposeAndPresent(DeviceState& device) { Compose(device); }

void ShowDrawing(DeviceState& device) {
  // Within the refresh of the last frame the change waits, so nothing is drawn twice in one.
  if (RefreshFree(device)) Compose(device);
}

uint64_t HeldFrameDue(const DeviceState& device) {
  if (IsRectEmptyish(device.dirty)) return kNoDeadline;
  if (!device.framed) return 0;
  // The first millisecond of the next refresh.
  const uint64_t rate = RefreshRate(device);
  return ((device.frameRefresh + 1) * 1000 + rate - 1) / rate;
}

void PauseShowingDrawing(DeviceState& device, uint64_t ms) {
  const uint64_t end = Now() + ms;
  for (;;) {
    ShowDrawing(device);
    const uint64_t now = Now();
    const uint64_t held = HeldFrameDue(device);
    if (held >= end || now >= end) break;
    device.backend->Pause(held > now ? held - now : 1);
  }
  const uint64_t now = Now();
  if (end > now) device.backend->Pause(end - now);
}

}  // namespace platform::wm
