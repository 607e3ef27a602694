// The window tree: parents, owners and z-order, activation, visibility and enabling, lookups.
#include <algorithm>

#include "platform/host/instance.h"
#include "platform/internal/window_tree.h"
#include "platform/window/classes.h"
#include "platform/window/state.h"

namespace platform::wm {
namespace {

bool IsOwnedBy(const Window& window, HWND owner) {
  for (HWND o = window.owner; o != nullptr;) {
    if (o == owner) return true;
    const Window* w = Find(o);
    o = w ? w->owner : nullptr;
  }
  return false;
}

bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

HWND Descend(HWND hwnd, POINT point) {
  const Window* w = Find(hwnd);
  RECT client{0, 0, w->ClientWidth(), w->ClientHeight()};
  const POINT origin = ClientOriginOnScreen(*w);
  OffsetBy(client, origin.x, origin.y);
  if (!Contains(client, point)) return hwnd;
  for (HWND c : w->children) {
    const Window* child = Find(c);
    if (child == nullptr || (child->style & WS_VISIBLE) == 0) continue;
    if (Contains(ScreenRectOf(*child), point)) return Descend(c, point);
  }
  return hwnd;
}

}  // namespace

bool VisibleChain(const Window& window) {
  for (const Window* w = &window; w != nullptr; w = Find(w->parent)) {
    if ((w->style & WS_VISIBLE) == 0) return false;
  }
  return true;
}

void BringToTop(HWND hwnd) {
  WindowSystem* device = Device();
  Window* window = Find(hwnd);
  if (device == nullptr || window == nullptr) return;
  if (Window* parent = Find(window->parent)) {
    auto& siblings = parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    if (it != siblings.end()) std::rotate(siblings.begin(), it, it + 1);
    MarkWindowDirty(*window);
    return;
  }
  if (window->parent != nullptr) return;
  // The window moves with every window it owns, which stay above it in their order; a
  // window that is not topmost stays below the topmost ones.
  auto& levels = device->topLevels;
  const auto inGroup = [hwnd](HWND h) {
    const Window* w = Find(h);
    return h == hwnd || (w != nullptr && IsOwnedBy(*w, hwnd));
  };
  const auto groupEnd = std::stable_partition(levels.begin(), levels.end(), inGroup);
  auto after = groupEnd;
  if ((window->exStyle & WS_EX_TOPMOST) == 0) {
    while (after != levels.end()) {
      const Window* w = Find(*after);
      if (w == nullptr || (w->exStyle & WS_EX_TOPMOST) == 0) break;
      ++after;
    }
  }
  for (auto it = levels.begin(); it != groupEnd; ++it) MarkWindowDirty(*Find(*it));
  std::rotate(levels.begin(), groupEnd, after);
}

void Activate(HWND topLevel) {
  WindowSystem* device = Device();
  if (device == nullptr || device->active == topLevel) return;
  const HWND previous = device->active;
  device->active = topLevel;
  if (Find(previous) != nullptr)
    Send(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(topLevel));
  if (Find(topLevel) != nullptr && device->active == topLevel) {
    Send(topLevel, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
  }
}

void ActivateNextAfter(HWND owner) {
  WindowSystem* device = Device();
  if (device == nullptr) return;
  // The owner of a closing dialog or box comes back first, then the topmost visible window.
  const Window* o = Find(owner);
  if (o != nullptr && !o->destroying && (o->style & WS_VISIBLE) != 0) {
    Activate(owner);
    return;
  }
  for (HWND h : device->topLevels) {
    const Window* w = Find(h);
    if (w != nullptr && !w->destroying && (w->style & WS_VISIBLE) != 0) {
      Activate(h);
      return;
    }
  }
}

void RemoveFromZOrder(const Window& window) {
  WindowSystem* device = Device();
  if (device == nullptr) return;
  const HWND hwnd = window.handle;
  if (Window* parent = Find(window.parent)) {
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  }
  auto& levels = device->topLevels;
  levels.erase(std::remove(levels.begin(), levels.end(), hwnd), levels.end());
}

HWND WindowFromScreenPoint(POINT point) {
  WindowSystem* device = Device();
  if (device == nullptr) return nullptr;
  for (HWND h : device->topLevels) {
    const Window* w = Find(h);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0) continue;
    if (Contains(ScreenRectOf(*w), point)) return Descend(h, point);
  }
  return nullptr;
}

}  // namespace platform::wm

namespace platform {

HWND TopLevelOf(HWND hwnd) {
  const wm::Window* w = wm::Find(hwnd);
  while (w != nullptr && w->parent != nullptr) {
    const wm::Window* parent = wm::Find(w->parent);
    if (parent == nullptr) break;
    w = parent;
  }
  return w ? w->handle : nullptr;
}

bool IsWithin(HWND ancestor, HWND hwnd) {
  for (const wm::Window* w = wm::Find(hwnd); w != nullptr; w = wm::Find(w->parent)) {
    if (w->handle == ancestor) return true;
  }
  return false;
}

bool TakesInput(HWND hwnd) {
  const wm::Window* w = wm::Find(hwnd);
  if (w == nullptr) return false;
  for (; w != nullptr; w = wm::Find(w->parent)) {
    if ((w->style & WS_DISABLED) != 0 || w->destroying) return false;
  }
  return true;
}

std::u16string WindowClassName(HWND hwnd) {
  const wm::Window* w = wm::Find(hwnd);
  return w ? w->windowClass->name : std::u16string();
}

}  // namespace platform

using platform::wm::Window;
using platform::wm::WindowSystem;

BOOL IsWindowVisible(HWND hwnd) {
  const Window* w = platform::wm::Find(hwnd);
  return w != nullptr && platform::wm::VisibleChain(*w) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  const Window* w = platform::wm::Find(hwnd);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowSystem* device = platform::wm::Device();
  Window* w = platform::wm::Find(hwnd);
  if (device == nullptr || w == nullptr) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) != 0 ? TRUE : FALSE;
  if ((enable != 0) == (wasDisabled == FALSE)) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // A window that takes no input keeps neither the keys nor the pen.
    if (platform::IsWithin(hwnd, device->focus)) SetFocus(nullptr);
    if (platform::IsWithin(hwnd, GetCapture())) ReleaseCapture();
  }
  if (platform::wm::Find(hwnd) != nullptr)
    platform::wm::Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL SetForegroundWindow(HWND hwnd) {
  // The low bit asks for the window's owned pop-ups to come up too, which bringing a window
  // to the top always does; handles are aligned, so it is masked off.
  hwnd = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(hwnd) & ~uintptr_t{1});
  if (platform::instance::IsProxyWindow(hwnd)) {
    return platform::instance::RaiseOtherInstance(hwnd) ? TRUE : FALSE;
  }
  const HWND top = platform::TopLevelOf(hwnd);
  if (top == nullptr) return FALSE;
  platform::wm::BringToTop(top);
  platform::wm::Activate(top);
  return TRUE;
}

HWND GetForegroundWindow() {
  WindowSystem* device = platform::wm::Device();
  return device && platform::wm::Find(device->active) ? device->active : nullptr;
}

HWND GetActiveWindow() { return GetForegroundWindow(); }

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr) return nullptr;
  const bool byClass = className != nullptr && !IS_INTRESOURCE(className);
  const std::u16string key = byClass ? platform::wm::FoldClassName(className) : std::u16string();
  for (HWND h : device->topLevels) {
    const Window* w = platform::wm::Find(h);
    if (w == nullptr || w->destroying) continue;
    if (byClass && w->windowClass->key != key) continue;
    if (windowName != nullptr && w->text != windowName) continue;
    return h;
  }
  // Not on this device: perhaps the game already runs for this user.
  if (byClass) return platform::instance::FindOtherInstance(className);
  return nullptr;
}

HWND GetParent(HWND hwnd) {
  const Window* w = platform::wm::Find(hwnd);
  if (w == nullptr) return nullptr;
  return w->parent != nullptr ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  WindowSystem* device = platform::wm::Device();
  const Window* w = platform::wm::Find(hwnd);
  if (device == nullptr || w == nullptr) return nullptr;
  if (relation == GW_OWNER) return w->owner;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  const Window* parent = platform::wm::Find(w->parent);
  const std::vector<HWND>& siblings = parent ? parent->children : device->topLevels;
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  if (it == siblings.end()) return nullptr;
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return it == siblings.begin() ? nullptr : *(it - 1);
    default:
      return nullptr;
  }
}
