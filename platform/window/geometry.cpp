// Where windows lie: sizes and positions, the client area inside the frame, moving, resizing,
// showing and hiding.
#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/internal/window_frame.h"
#include "platform/internal/window_tree.h"
#include "platform/window/state.h"

namespace platform {

RECT ClientOffsetFor(DWORD style, DWORD exStyle) {
  RECT frame{0, 0, 0, 0};
  if ((style & (WS_BORDER | WS_DLGFRAME)) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0) {
    frame = RECT{1, 1, 1, 1};
  }
  if ((style & WS_CAPTION) == WS_CAPTION) frame.top += kCaptionBarHeight;
  return frame;
}

namespace wm {

// A window's picture is at most this many pixels on a side; a larger request is cut down so
// that one wrong size cannot take the device's memory.
constexpr int32_t kMaxWindowSide = 4096;
// A window lies at most this far from its parent's corner: far off any screen, and small
// enough that positions, sizes and frames add up without overflowing.
constexpr int32_t kMaxPosition = 1 << 24;

namespace {

LONG Saturate(int64_t value) {
  constexpr int64_t kLow = std::numeric_limits<LONG>::min();
  constexpr int64_t kHigh = std::numeric_limits<LONG>::max();
  return static_cast<LONG>(std::clamp<int64_t>(value, kLow, kHigh));
}

// Where client (0, 0) lies on the screen, in 64 bits: a deep chain of far-off children cannot
// overflow on the way.
void ClientOriginWide(const Window& window, int64_t& x, int64_t& y) {
  x = int64_t{window.x} + window.frame.left;
  y = int64_t{window.y} + window.frame.top;
  if (const Window* parent = Find(window.parent)) {
    int64_t px = 0, py = 0;
    ClientOriginWide(*parent, px, py);
    x += px;
    y += py;
  }
}

}  // namespace

int32_t Window::ClientWidth() const {
  return std::max<int32_t>(0, width - frame.left - frame.right);
}
int32_t Window::ClientHeight() const {
  return std::max<int32_t>(0, height - frame.top - frame.bottom);
}
RECT Window::ClientInSurface() const {
  return RECT{frame.left, frame.top, frame.left + ClientWidth(), frame.top + ClientHeight()};
}

POINT ClientOriginOnScreen(const Window& window) {
  int64_t x = 0, y = 0;
  ClientOriginWide(window, x, y);
  return POINT{Saturate(x), Saturate(y)};
}

RECT ScreenRectOf(const Window& window) {
  int64_t x = 0, y = 0;
  ClientOriginWide(window, x, y);
  const int64_t left = x - window.frame.left;
  const int64_t top = y - window.frame.top;
  return RECT{Saturate(left), Saturate(top), Saturate(left + window.width),
              Saturate(top + window.height)};
}

void SetPosition(Window& window, int32_t x, int32_t y) {
  window.x = std::clamp(x, -kMaxPosition, kMaxPosition);
  window.y = std::clamp(y, -kMaxPosition, kMaxPosition);
}

POINT MovedOrigin(const Window& window) {
  return POINT{Saturate(int64_t{window.x} + window.frame.left),
               Saturate(int64_t{window.y} + window.frame.top)};
}

void MarkDirty(const RECT& screenRect) {
  WindowSystem* device = Device();
  if (device == nullptr) return;
  const RECT r = IntersectRects(
      screenRect, RECT{0, 0, device->config.screenWidth, device->config.screenHeight});
  if (IsRectEmptyish(r)) return;
  RECT& d = device->dirty;
  if (IsRectEmptyish(d)) {
    d = r;
  } else {
    d = RECT{std::min(d.left, r.left), std::min(d.top, r.top), std::max(d.right, r.right),
             std::max(d.bottom, r.bottom)};
  }
}

void MarkWindowDirty(const Window& window) { MarkDirty(ScreenRectOf(window)); }

void SetSize(Window& window, int32_t width, int32_t height) {
  width = std::clamp(width, 0, kMaxWindowSide);
  height = std::clamp(height, 0, kMaxWindowSide);
  if (width == window.surface.width && height == window.surface.height) {
    window.width = width;
    window.height = height;
    return;
  }
  // The part that stays keeps its pixels until the window paints again.
  Surface resized;
  resized.Resize(width, height, 0xFFFFFFFFu);
  const int32_t w = std::min(width, window.surface.width);
  const int32_t h = std::min(height, window.surface.height);
  for (int32_t y = 0; y < h; ++y) {
    std::memcpy(resized.Row(y), window.surface.Row(y), static_cast<size_t>(w) * sizeof(uint32_t));
  }
  window.surface.width = resized.width;
  window.surface.height = resized.height;
  window.surface.pixels.swap(resized.pixels);  // the Surface object stays where DCs point
  window.width = width;
  window.height = height;
}

}  // namespace wm
}  // namespace platform

using platform::wm::Window;
using platform::wm::WindowSystem;

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  const Window* w = platform::wm::Find(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = RECT{0, 0, w->ClientWidth(), w->ClientHeight()};
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  const Window* w = platform::wm::Find(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = platform::wm::ScreenRectOf(*w);
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  const Window* w = platform::wm::Find(hwnd);
  if (w == nullptr || point == nullptr) return FALSE;
  const POINT o = platform::wm::ClientOriginOnScreen(*w);
  point->x = platform::wm::Saturate(int64_t{point->x} + o.x);
  point->y = platform::wm::Saturate(int64_t{point->y} + o.y);
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  const Window* w = platform::wm::Find(hwnd);
  if (w == nullptr || point == nullptr) return FALSE;
  const POINT o = platform::wm::ClientOriginOnScreen(*w);
  point->x = platform::wm::Saturate(int64_t{point->x} - o.x);
  point->y = platform::wm::Saturate(int64_t{point->y} - o.y);
  return TRUE;
}

namespace {

void PlaceAfter(WindowSystem& device, Window& window, HWND after) {
  Window* parent = platform::wm::Find(window.parent);
  std::vector<HWND>& siblings = parent ? parent->children : device.topLevels;
  const HWND hwnd = window.handle;
  if (after == HWND_TOP || after == HWND_TOPMOST) {
    if (after == HWND_TOPMOST && parent == nullptr) window.exStyle |= WS_EX_TOPMOST;
    platform::wm::BringToTop(hwnd);
    return;
  }
  const intptr_t value = reinterpret_cast<intptr_t>(after);
  if (value == -2) {  // HWND_NOTOPMOST
    window.exStyle &= ~WS_EX_TOPMOST;
    platform::wm::BringToTop(hwnd);
    return;
  }
  if (std::find(siblings.begin(), siblings.end(), after) == siblings.end() && value != 1) return;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  if (value == 1) {  // HWND_BOTTOM
    siblings.push_back(hwnd);
  } else {
    siblings.insert(std::find(siblings.begin(), siblings.end(), after) + 1, hwnd);
  }
  platform::wm::MarkWindowDirty(window);
}

}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int width, int height, UINT flags) {
  WindowSystem* device = platform::wm::Device();
  Window* w = platform::wm::Find(hwnd);
  if (device == nullptr || w == nullptr) return FALSE;
  platform::wm::MarkWindowDirty(*w);
  const int32_t oldX = w->x;
  const int32_t oldY = w->y;
  if ((flags & SWP_NOMOVE) == 0) platform::wm::SetPosition(*w, x, y);
  const bool moved = w->x != oldX || w->y != oldY;
  const int32_t oldWidth = w->width;
  const int32_t oldHeight = w->height;
  if ((flags & SWP_NOSIZE) == 0) platform::wm::SetSize(*w, width, height);
  const bool resized = w->width != oldWidth || w->height != oldHeight;
  if (resized) platform::wm::InvalidateWhole(*w, true);
  if ((flags & SWP_NOZORDER) == 0) PlaceAfter(*device, *w, after);
  if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(hwnd, SW_SHOWNA);
  if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(hwnd, SW_HIDE);
  if ((w = platform::wm::Find(hwnd)) == nullptr) return TRUE;
  platform::wm::MarkWindowDirty(*w);
  if (w->parent == nullptr && (flags & SWP_NOACTIVATE) == 0 && (w->style & WS_VISIBLE) != 0) {
    platform::wm::Activate(hwnd);
  }
  if (resized && (w = platform::wm::Find(hwnd)) != nullptr) {
    platform::wm::Send(
        hwnd, WM_SIZE, SIZE_RESTORED,
        MAKELPARAM(static_cast<WORD>(w->ClientWidth()), static_cast<WORD>(w->ClientHeight())));
  }
  if (moved && (w = platform::wm::Find(hwnd)) != nullptr) {
    const POINT origin = platform::wm::MovedOrigin(*w);
    platform::wm::Send(hwnd, WM_MOVE, 0,
                       MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  }
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  if (SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE) == FALSE)
    return FALSE;
  if (repaint) InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

BOOL ShowWindow(HWND hwnd, int command) {
  WindowSystem* device = platform::wm::Device();
  Window* w = platform::wm::Find(hwnd);
  if (device == nullptr || w == nullptr) return FALSE;
  const BOOL wasVisible = (w->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
  if (command == SW_HIDE) {
    if (!wasVisible) return FALSE;
    w->style &= ~WS_VISIBLE;
    platform::wm::MarkWindowDirty(*w);
    platform::wm::Send(hwnd, WM_SHOWWINDOW, FALSE, 0);
    if (platform::IsWithin(hwnd, device->focus)) SetFocus(nullptr);
    if ((w = platform::wm::Find(hwnd)) != nullptr && device->active == hwnd) {
      platform::wm::ActivateNextAfter(w->owner);
      if (device->active == hwnd) device->active = nullptr;  // nothing else to activate
    }
    return wasVisible;
  }
  if (!wasVisible) {
    w->style |= WS_VISIBLE;
    platform::wm::MarkWindowDirty(*w);
    platform::wm::Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
  }
  w = platform::wm::Find(hwnd);
  if (w != nullptr && w->parent == nullptr && command != SW_SHOWNA &&
      (w->style & WS_VISIBLE) != 0) {
    platform::wm::BringToTop(hwnd);
    platform::wm::Activate(hwnd);
  }
  return wasVisible;
}
