// Painting: the update area of each window, WM_PAINT and WM_ERASEBKGND, paint and window DCs.
#include <algorithm>
#include <vector>

#include "platform/internal/gdi_objects.h"
#include "platform/window/state.h"

namespace platform::wm {
namespace {

bool HasUpdate(const Window& w) { return !platform::IsRectEmptyish(w.update); }

RECT Union(const RECT& a, const RECT& b) {
  if (platform::IsRectEmptyish(a)) return b;
  if (platform::IsRectEmptyish(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

void AddUpdate(Window& w, const RECT* rect, bool erase) {
  const RECT client{0, 0, w.ClientWidth(), w.ClientHeight()};
  const RECT r = rect ? IntersectRects(*rect, client) : client;
  if (platform::IsRectEmptyish(r)) return;
  w.update = Union(w.update, r);
  if (erase) w.erasePending = true;
  NoteActivity();
}

// The first window that needs painting: parents before their children, lower windows first.
HWND FirstToPaint(HWND hwnd) {
  const Window* w = Find(hwnd);
  if (w == nullptr || (w->style & WS_VISIBLE) == 0) return nullptr;
  if (HasUpdate(*w)) return hwnd;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    if (HWND found = FirstToPaint(*it)) return found;
  }
  return nullptr;
}

HDC MakeDC(Window& w, POINT origin, const RECT& clip) {
  HDC dc = CreateSurfaceDC(&w.surface, origin, clip, w.handle);
  if (dc != nullptr) w.dcs.push_back(dc);
  return dc;
}

bool Forget(std::vector<HDC>& list, HDC hdc) {
  auto it = std::find(list.begin(), list.end(), hdc);
  if (it == list.end()) return false;
  list.erase(it);
  DestroySurfaceDC(hdc);
  return true;
}

// Releases a window DC: from the window's own list, or the list of destroyed windows' DCs.
bool ReleaseWindowDC(WindowSystem& device, HWND hwnd, HDC hdc) {
  if (hdc == nullptr) return false;
  if (Window* w = Find(hwnd)) {
    if (Forget(w->dcs, hdc)) {
      MarkWindowDirty(*w);
      return true;
    }
  }
  return Forget(device.orphanDCs, hdc);
}

}  // namespace

void InvalidateWhole(Window& window, bool erase) { AddUpdate(window, nullptr, erase); }

bool TakePaint(WindowSystem& device, MSG* msg, HWND within) {
  HWND hwnd = nullptr;
  if (within != nullptr) {
    const Window* w = Find(within);
    if (w != nullptr && VisibleChain(*w)) hwnd = FirstToPaint(within);
  } else {
    for (auto it = device.topLevels.rbegin(); it != device.topLevels.rend() && !hwnd; ++it)
      hwnd = FirstToPaint(*it);
  }
  if (hwnd == nullptr) return false;
  *msg = MakeMessage(hwnd, WM_PAINT, 0, 0, Now(), device.penPoint);
  return true;
}

void ReleaseWindowDCs(WindowSystem& device, Window& window) {
  // A DC kept past its window's end draws into nothing instead of freed pixels.
  for (HDC hdc : window.dcs) {
    if (DeviceContext* dc = ToDC(hdc)) {
      dc->target = &device.deadSurface;
      dc->clip = RECT{0, 0, 0, 0};
      dc->window = nullptr;
    }
    device.orphanDCs.push_back(hdc);
  }
  window.dcs.clear();
}

void DestroyAllDCs(WindowSystem& device) {
  for (auto& entry : device.windows) {
    for (HDC hdc : entry.second->dcs) DestroySurfaceDC(hdc);
    entry.second->dcs.clear();
  }
  for (HDC hdc : device.orphanDCs) DestroySurfaceDC(hdc);
  for (HDC hdc : device.screenDCs) DestroySurfaceDC(hdc);
  device.orphanDCs.clear();
  device.screenDCs.clear();
}

}  // namespace platform::wm

using platform::wm::Window;
using platform::wm::WindowSystem;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr) return FALSE;
  if (hwnd == nullptr) {
    for (HWND h : device->topLevels) {
      if (Window* w = platform::wm::Find(h)) platform::wm::AddUpdate(*w, nullptr, erase != 0);
    }
    return TRUE;
  }
  Window* w = platform::wm::Find(hwnd);
  if (w == nullptr) return FALSE;
  platform::wm::AddUpdate(*w, rect, erase != 0);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = platform::wm::Find(hwnd);
  if (w == nullptr) return FALSE;
  RECT& u = w->update;
  if (rect == nullptr) {
    u = RECT{0, 0, 0, 0};
  } else if (rect->left <= u.left && rect->right >= u.right && rect->top <= u.top &&
             rect->bottom >= u.bottom) {
    u = RECT{0, 0, 0, 0};
  } else if (rect->left <= u.left && rect->right >= u.right) {
    // A band across the whole width: what is left above or below it stays.
    if (rect->top <= u.top && rect->bottom > u.top) u.top = rect->bottom;
    if (rect->bottom >= u.bottom && rect->top < u.bottom) u.bottom = rect->top;
  } else if (rect->top <= u.top && rect->bottom >= u.bottom) {
    if (rect->left <= u.left && rect->right > u.left) u.left = rect->right;
    if (rect->right >= u.right && rect->left < u.right) u.right = rect->left;
  }
  if (platform::IsRectEmptyish(u)) {
    u = RECT{0, 0, 0, 0};
    w->erasePending = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  Window* w = platform::wm::Find(hwnd);
  if (w == nullptr) return FALSE;
  const bool any = !platform::IsRectEmptyish(w->update);
  if (rect != nullptr) *rect = any ? w->update : RECT{0, 0, 0, 0};
  if (any && erase && w->erasePending) {
    w->erasePending = false;
    RECT clip = w->update;
    platform::wm::OffsetBy(clip, w->frame.left, w->frame.top);
    HDC dc = platform::wm::MakeDC(*w, POINT{w->frame.left, w->frame.top}, clip);
    platform::wm::Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    // Not shown yet: the paint that follows finishes the picture.
    if (WindowSystem* device = platform::wm::Device())
      platform::wm::ReleaseWindowDC(*device, hwnd, dc);
  }
  return any ? TRUE : FALSE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  Window* w = platform::wm::Find(hwnd);
  if (w == nullptr || paint == nullptr) return nullptr;
  *paint = PAINTSTRUCT{};
  // The bounding box of the update area, clipped to the client area; now valid again.
  paint->rcPaint = w->update;
  const bool erase = w->erasePending;
  w->update = RECT{0, 0, 0, 0};
  w->erasePending = false;
  RECT clip = paint->rcPaint;
  platform::wm::OffsetBy(clip, w->frame.left, w->frame.top);
  paint->hdc = platform::wm::MakeDC(*w, POINT{w->frame.left, w->frame.top}, clip);
  if (erase && paint->hdc != nullptr) {
    // fErase tells the painter that the background is still to be erased: nothing took it.
    const LRESULT erased =
        platform::wm::Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0);
    paint->fErase = erased != 0 ? FALSE : TRUE;
  }
  return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr || paint == nullptr) return FALSE;
  if (Window* w = platform::wm::Find(hwnd)) {
    // What the paint DC could reach is shown, whatever the painter left in rcPaint (a painter
    // may move its copy of the rectangle about, as the board does for its command bar).
    const platform::DeviceContext* dc = platform::ToDC(paint->hdc);
    RECT painted = dc != nullptr ? dc->clip : RECT{0, 0, 0, 0};
    if (platform::wm::Forget(w->dcs, paint->hdc)) {
      const RECT whole = platform::wm::ScreenRectOf(*w);
      platform::wm::OffsetBy(painted, whole.left, whole.top);
      platform::wm::MarkDirty(painted);
      return TRUE;
    }
  }
  return platform::wm::Forget(device->orphanDCs, paint->hdc) ? TRUE : FALSE;
}

namespace platform::wm {
namespace {

void UpdateTree(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr) return;
  if (VisibleChain(*w) && !platform::IsRectEmptyish(w->update)) Send(hwnd, WM_PAINT, 0, 0);
  if ((w = Find(hwnd)) == nullptr) return;
  const std::vector<HWND> children = w->children;
  for (HWND child : children) UpdateTree(child);
}

}  // namespace
}  // namespace platform::wm

BOOL UpdateWindow(HWND hwnd) {
  if (platform::wm::Find(hwnd) == nullptr) return FALSE;
  platform::wm::UpdateTree(hwnd);
  // Painted now, shown now (at most once a display refresh), as on the device.
  if (WindowSystem* device = platform::wm::Device()) platform::wm::ShowDrawing(*device);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr) return nullptr;
  if (hwnd == nullptr) {
    // The whole screen: what is drawn there lasts until the screen is next composed.
    platform::wm::UpdateComposedScreen(*device);
    HDC dc = platform::CreateSurfaceDC(&device->composed, POINT{0, 0},
                                       RECT{0, 0, device->composed.width, device->composed.height},
                                       nullptr);
    if (dc != nullptr) device->screenDCs.push_back(dc);
    return dc;
  }
  Window* w = platform::wm::Find(hwnd);
  if (w == nullptr) return nullptr;
  return platform::wm::MakeDC(*w, POINT{w->frame.left, w->frame.top}, w->ClientInSurface());
}

HDC GetWindowDC(HWND hwnd) {
  if (hwnd == nullptr) return GetDC(nullptr);
  Window* w = platform::wm::Find(hwnd);
  if (w == nullptr) return nullptr;
  return platform::wm::MakeDC(*w, POINT{0, 0}, RECT{0, 0, w->surface.width, w->surface.height});
}

int ReleaseDC(HWND hwnd, HDC hdc) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr || hdc == nullptr) return 0;
  // What was drawn through a window DC shows at once (at most once a display refresh).
  if (platform::wm::ReleaseWindowDC(*device, hwnd, hdc)) {
    platform::wm::ShowDrawing(*device);
    return 1;
  }
  // Released with another window's handle, or the screen's: look everywhere.
  for (auto& entry : device->windows) {
    if (platform::wm::Forget(entry.second->dcs, hdc)) {
      platform::wm::MarkWindowDirty(*entry.second);
      platform::wm::ShowDrawing(*device);
      return 1;
    }
  }
  return platform::wm::Forget(device->screenDCs, hdc) ? 1 : 0;
}
