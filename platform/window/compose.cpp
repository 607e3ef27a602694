// Composition: the screen made from every window's own picture in z-order, reduced to the
// device's colour depth and presented only when something changed, at most once a refresh.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/window/reduce.h"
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

// A row of the desktop's colour as wide as the screen, made once.
const PixelVector& DesktopRow(WindowSystem& device) {
  const auto width = static_cast<size_t>(device.composed.width);
  if (device.desktopRow.size() != width) device.desktopRow.assign(width, kDesktop);
  return device.desktopRow;
}

// Every row span of the screen's `area` as the windows make it, lowest window first: the
// desktop first where no window covers the whole area (from `desktop`, a row of its colour
// as wide as the screen), then each visible top-level window and its children.
template <typename Rows>
void ScreenRows(const WindowSystem& device, const RECT& area, const PixelVector& desktop,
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

uint64_t RefreshRate(const WindowSystem& device) {
  return static_cast<uint64_t>(std::max(device.backend->RefreshRate(), 1));
}

// The display refresh that millisecond `time` falls in.
uint64_t RefreshAt(const WindowSystem& device, uint64_t time) {
  return time * RefreshRate(device) / 1000;
}

// Whether a frame shown now would be the first of its refresh.
bool RefreshFree(WindowSystem& device) {
  return !device.framed || RefreshAt(device, Now()) > device.frameRefresh;
}

// Rows reduced together before they are compared with the screen: few enough to stay in the
// processor's nearest caches at the widest screen.
constexpr LONG kBandRows = 8;

// The columns a frame changed, across its rows: [left, right), empty while right <= left.
struct ChangedColumns {
  LONG left = 0;
  LONG right = 0;
  void Take(LONG from, LONG to) {
    if (to <= from) return;
    if (right <= left) {
      left = from;
      right = to;
      return;
    }
    left = std::min(left, from);
    right = std::max(right, to);
  }
};

// Hands `each` the parts of `spans[i]` from screen column `from` to `to` that no span after it
// (a window above) covers on its row, looking at the spans from `next` on.
template <typename Each>
void VisibleParts(const std::vector<RowSpan>& spans, size_t i, LONG from, LONG to, size_t next,
                  Each& each) {
  const RowSpan& span = spans[i];
  for (size_t j = next; j < spans.size(); ++j) {
    const RowSpan& above = spans[j];
    if (above.y != span.y || above.x >= to || above.x + above.count <= from) continue;
    if (from < above.x) VisibleParts(spans, i, from, above.x, j + 1, each);
    if (above.x + above.count < to) VisibleParts(spans, i, above.x + above.count, to, j + 1, each);
    return;
  }
  each(span.pixels + (from - span.x), from, span.y, to - from);
}

// Reduces the screen's `area` to the device's depth a band of rows at a time (`spansOf(part,
// each)` hands `each` every row span of `part`: input, screen x, screen y, pixel count, the
// lowest window first) and stores each row into the presented screen, noting on the way the
// blocks of pixels that differ from what it showed. Returns the smallest rectangle holding
// every pixel that changed (its columns to whole blocks); empty when none did. Windows drawn
// over one another never count as a change of what lies under them: every pixel is reduced
// from the uppermost span that holds it, straight into the presented screen. Only the
// palette's reduction, which cannot tell what it changed, goes through `band` first, and is
// then stored the same way.
template <typename SpansOf>
RECT ReduceChanged(WindowSystem& device, const RECT& area, SpansOf spansOf) {
  Surface& presented = device.presented;
  Surface& band = device.band;
  if (band.width != presented.width || band.height != kBandRows) {
    band.Resize(presented.width, kBandRows);
  }
  uint32_t* const bandPixels = band.pixels.data();
  uint32_t* const shownPixels = presented.pixels.data();
  const auto stride = static_cast<size_t>(presented.width);
  const int depth = device.config.bitsPerPixel;
  LONG first = area.bottom;
  LONG end = area.top;
  ChangedColumns columns;
  auto note = [&](LONG y, LONG x, const SpanChange& change) {
    if (change.end <= change.first) return;
    first = std::min(first, y);
    end = std::max(end, y + 1);
    columns.Take(x + change.first, x + change.end);
  };
  // A span handler that reduces straight into the presented screen, noting changes.
  auto straight = [&](const uint32_t* in, LONG x, LONG y, LONG count) {
    note(y, x, ReduceSpan(in, shownPixels + static_cast<size_t>(y) * stride + x, count, depth));
  };
  for (LONG top = area.top; top < area.bottom; top += kBandRows) {
    const RECT part{area.left, top, area.right, std::min(top + kBandRows, area.bottom)};
    if (depth != 8) {
      // Every pixel of the band comes from one span at least: as many span pixels as the band
      // has means none is drawn twice.
      int64_t spanPixels = 0;
      auto tally = [&spanPixels](const uint32_t*, LONG, LONG, LONG count) { spanPixels += count; };
      spansOf(part, tally);
      if (spanPixels == int64_t{part.right - part.left} * int64_t{part.bottom - part.top}) {
        spansOf(part, straight);
        continue;
      }
      // Windows overlap: the spans are gathered, and each reduces only what shows of it.
      std::vector<RowSpan>& spans = device.bandSpans;
      spans.clear();
      auto gather = [&spans](const uint32_t* in, LONG x, LONG y, LONG count) {
        spans.push_back(RowSpan{in, x, y, count});
      };
      spansOf(part, gather);
      for (size_t i = 0; i < spans.size(); ++i) {
        VisibleParts(spans, i, spans[i].x, spans[i].x + spans[i].count, i + 1, straight);
      }
      continue;
    }
    auto toBand = [&](const uint32_t* in, LONG x, LONG y, LONG count) {
      ReduceSpan(in, bandPixels + static_cast<size_t>(y - top) * stride + x, count, depth);
    };
    spansOf(part, toBand);
    // The band's rows, palette colours now, stored as they are (opaque: at 32 bits nothing
    // changes them), telling what changed.
    const LONG width = part.right - part.left;
    for (LONG y = part.top; y < part.bottom; ++y) {
      const uint32_t* now = bandPixels + static_cast<size_t>(y - top) * stride + area.left;
      uint32_t* shown = shownPixels + static_cast<size_t>(y) * stride + area.left;
      note(y, area.left, ReduceSpan(now, shown, width, 32));
    }
  }
  if (end <= first) return RECT{0, 0, 0, 0};
  return RECT{columns.left, first, columns.right, end};
}

// Makes the 32-bit screen (`composed`) afresh within `area`.
void ComposeArea(WindowSystem& device, const RECT& area) {
  const PixelVector& desktop = DesktopRow(device);
  auto copy = [&device](const uint32_t* in, LONG x, LONG y, LONG count) {
    std::memcpy(device.composed.Row(y) + x, in, static_cast<size_t>(count) * sizeof(uint32_t));
  };
  ScreenRows(device, area, desktop, copy);
}

void Compose(WindowSystem& device) {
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
    const PixelVector& desktop = DesktopRow(device);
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

void UpdateComposedScreen(WindowSystem& device) {
  if (!device.composedStale) return;
  device.composedStale = false;
  ComposeArea(device, RECT{0, 0, device.composed.width, device.composed.height});
}

void ComposeAndPresent(WindowSystem& device) { Compose(device); }

void ShowDrawing(WindowSystem& device) {
  // Within the refresh of the last frame the change waits, so nothing is drawn twice in one.
  if (RefreshFree(device)) Compose(device);
}

uint64_t HeldFrameDue(const WindowSystem& device) {
  if (IsRectEmptyish(device.dirty)) return kNoDeadline;
  if (!device.framed) return 0;
  // The first millisecond of the next refresh.
  const uint64_t rate = RefreshRate(device);
  return ((device.frameRefresh + 1) * 1000 + rate - 1) / rate;
}

void PauseShowingDrawing(WindowSystem& device, uint64_t ms) {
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
