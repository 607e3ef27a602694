// Creating windows (WM_CREATE inside the call) and destroying them (owned windows first, then
// WM_DESTROY, then the children); handles are ids never reused, so a stale one finds nothing.
#include <algorithm>
#include <atomic>
#include <cstdint>

#include "platform/device_control.h"
#include "platform/internal/window_frame.h"
#include "platform/internal/window_tree.h"
#include "platform/window/classes.h"
#include "platform/window/state.h"

namespace platform::wm {
namespace {

// Ids of all devices of this process: a handle from a stopped device never names a new window.
std::atomic<uintptr_t> nextWindowId{0x10000};

HWND FirstOwnedBy(const WindowSystem& device, HWND owner) {
  for (HWND h : device.topLevels) {
    const Window* w = Find(h);
    if (w != nullptr && w->owner == owner && !w->destroying) return h;
  }
  return nullptr;
}

HWND FirstLiveChild(HWND parent) {
  const Window* w = Find(parent);
  if (w == nullptr) return nullptr;
  for (HWND c : w->children) {
    const Window* child = Find(c);
    if (child != nullptr && !child->destroying) return c;
  }
  return nullptr;
}

void DestroyChildren(WindowSystem& device, HWND hwnd);

}  // namespace

// Destroys `hwnd` and everything it holds; `notify` sends it WM_DESTROY (not when its own
// WM_CREATE refused the creation: its procedure never saw a finished window).
void Destroy(WindowSystem& device, HWND hwnd, bool notify) {
  Window* window = Find(hwnd);
  if (window == nullptr) return;
  window->destroying = true;
  while (HWND owned = FirstOwnedBy(device, hwnd)) Destroy(device, owned, true);
  // As on the device, the window hears WM_DESTROY before its children do: its handler can
  // still reach them.
  if (notify) Send(hwnd, WM_DESTROY, 0, 0);
  DestroyChildren(device, hwnd);
  window = Find(hwnd);
  if (window == nullptr) return;
  const HWND owner = window->owner;
  const bool wasActive = device.active == hwnd;
  KillWindowTimers(device, hwnd);
  ForgetWindowInput(device, hwnd);
  ReleaseWindowDCs(device, *window);
  MarkWindowDirty(*window);
  RemoveFromZOrder(*window);
  window->windowClass->windows -= 1;
  if (device.active == hwnd) device.active = nullptr;
  device.windows.erase(reinterpret_cast<uintptr_t>(hwnd));
  if (wasActive) ActivateNextAfter(owner);
}

namespace {

void DestroyChildren(WindowSystem& device, HWND hwnd) {
  while (HWND child = FirstLiveChild(hwnd)) Destroy(device, child, true);
}

void InsertTopLevel(WindowSystem& device, HWND hwnd, bool topmost) {
  auto at = device.topLevels.begin();
  if (!topmost) {
    while (at != device.topLevels.end()) {
      const Window* w = Find(*at);
      if (w == nullptr || (w->exStyle & WS_EX_TOPMOST) == 0) break;
      ++at;
    }
  }
  device.topLevels.insert(at, hwnd);
}

}  // namespace

Window* Find(HWND hwnd) {
  WindowSystem* device = Device();
  if (device == nullptr || hwnd == nullptr) return nullptr;
  auto it = device->windows.find(reinterpret_cast<uintptr_t>(hwnd));
  return it == device->windows.end() ? nullptr : it->second.get();
}

HWND HandleFor(uintptr_t id) { return reinterpret_cast<HWND>(id); }

}  // namespace platform::wm

using platform::wm::Window;
using platform::wm::WindowClass;
using platform::wm::WindowSystem;

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr) return nullptr;
  WindowClass* windowClass = platform::wm::FindClass(*device, className, instance);
  if (windowClass == nullptr) return nullptr;
  Window* parentWindow = nullptr;
  if (parent != nullptr) {
    parentWindow = platform::wm::Find(parent);
    if (parentWindow == nullptr || parentWindow->destroying) return nullptr;
  }
  const bool child = (style & WS_CHILD) != 0;
  if (child && parentWindow == nullptr) return nullptr;

  // A default position is the screen's corner; a default size fills the rest of the screen
  // for a top-level window and is empty for a child.
  const platform::ScreenConfig& config = device->config;
  if (x == CW_USEDEFAULT) x = 0;
  if (y == CW_USEDEFAULT) y = 0;
  // (In 64 bits: x and y may be anything; SetSize cuts the result down.)
  const auto rest = [](int screen, int at) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{screen} - at, 0, INT32_MAX));
  };
  if (width == CW_USEDEFAULT) width = child ? 0 : rest(config.screenWidth, x);
  if (height == CW_USEDEFAULT) height = child ? 0 : rest(config.screenHeight, y);

  auto window = std::make_unique<Window>();
  const uintptr_t id = platform::wm::nextWindowId.fetch_add(0x10);
  const HWND hwnd = platform::wm::HandleFor(id);
  window->handle = hwnd;
  window->windowClass = windowClass;
  window->procedure = windowClass->procedure;
  // As on the device, WS_VISIBLE takes effect once WM_CREATE has set the window up: a message
  // box shown from WM_CREATE paints nothing of a window that is not made yet.
  window->style = style & ~WS_VISIBLE;
  window->exStyle = exStyle;
  if (child) {
    window->parent = parent;
    window->id = reinterpret_cast<LONG_PTR>(menu);
  } else if (parentWindow != nullptr) {
    window->owner = platform::TopLevelOf(parent);
  }
  window->frame = platform::ClientOffsetFor(style, exStyle);
  platform::wm::SetPosition(*window, x, y);
  // Room for the class's extra words and the dialog words (DWL_MSGRESULT, DWL_DLGPROC,
  // DWL_USER) of any window.
  window->wordLimit = windowClass->wndExtra + 3 * static_cast<int>(sizeof(LONG_PTR));
  if (windowName != nullptr && !IS_INTRESOURCE(windowName)) window->text = windowName;
  platform::wm::SetSize(*window, width, height);
  platform::wm::InvalidateWhole(*window, true);
  windowClass->windows += 1;
  Window* raw = window.get();
  device->windows.emplace(id, std::move(window));
  if (child) {
    parentWindow->children.push_back(hwnd);  // below its older siblings, after them in tab order
  } else {
    platform::wm::InsertTopLevel(*device, hwnd, (exStyle & WS_EX_TOPMOST) != 0);
  }
  bool becameMain = false;
  if (!child && device->mainWindow == nullptr) {
    // The first top-level window is the main one: its title and icon are the desktop window's.
    device->mainWindow = hwnd;
    becameMain = true;
    device->backend->SetTitle(raw->text);
  }
  platform::wm::MarkWindowDirty(*raw);
  platform::wm::NoteActivity();

  CREATESTRUCTW create{
      param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
      windowName, className, exStyle};
  const LRESULT result = platform::wm::Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
  if (platform::wm::Find(hwnd) == nullptr) return nullptr;  // it destroyed itself
  if (result == -1) {
    platform::wm::Destroy(*device, hwnd, false);
    if (becameMain) device->mainWindow = nullptr;
    return nullptr;
  }
  raw = platform::wm::Find(hwnd);
  platform::wm::Send(
      hwnd, WM_SIZE, SIZE_RESTORED,
      MAKELPARAM(static_cast<WORD>(raw->ClientWidth()), static_cast<WORD>(raw->ClientHeight())));
  if ((raw = platform::wm::Find(hwnd)) == nullptr) return nullptr;
  const POINT origin = platform::wm::MovedOrigin(*raw);
  platform::wm::Send(hwnd, WM_MOVE, 0,
                     MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  if ((raw = platform::wm::Find(hwnd)) == nullptr) return nullptr;
  if ((style & WS_VISIBLE) != 0) {
    raw->style |= WS_VISIBLE;
    platform::wm::MarkWindowDirty(*raw);
  }
  if (!child && (raw->style & WS_VISIBLE) != 0) platform::wm::Activate(hwnd);
  if (platform::wm::Find(hwnd) == nullptr) return nullptr;
  if (becameMain && device->closeState == platform::wm::CloseState::Waiting) {
    // A close request that came before there was a window to close is this window's now.
    platform::wm::Post(hwnd, WM_CLOSE, 0, 0, true);
    platform::wm::SetCloseState(*device, platform::wm::CloseState::Posted);
  }
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  WindowSystem* device = platform::wm::Device();
  Window* window = platform::wm::Find(hwnd);
  if (device == nullptr || window == nullptr || window->destroying) return FALSE;
  platform::wm::Destroy(*device, hwnd, true);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return platform::wm::Find(hwnd) != nullptr ? TRUE : FALSE; }
