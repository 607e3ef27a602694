// Pen and keys: input events become messages for the window under the pen, the window that has
// the pen, or the focus; the focus, the capture and the keys' state.
#include <cstdlib>
#include <mutex>

#include "platform/internal/key_characters.h"
#include "platform/internal/window_tree.h"
#include "platform/window/state.h"

namespace platform::wm {
namespace {

constexpr uint64_t kDoubleClickTime = 500;  // ms
constexpr LONG kDoubleClickDistance = 4;    // device pixels either way

bool PopInput(WindowSystem& device, StampedInput* out) {
  std::lock_guard<std::mutex> guard(InputMutex());
  if (device.input.empty()) return false;
  *out = device.input.front();
  device.input.pop_front();
  return true;
}

bool KeyDown(const WindowSystem& device, UINT vk) { return (device.keys[vk & 0xFF] & 0x80) != 0; }

WPARAM PenKeys(const WindowSystem& device) {
  WPARAM keys = 0;
  if (KeyDown(device, VK_SHIFT)) keys |= MK_SHIFT;
  if (KeyDown(device, VK_CONTROL)) keys |= MK_CONTROL;
  return keys;
}

void SetKey(WindowSystem& device, UINT vk, bool down) {
  uint8_t& state = device.keys[vk & 0xFF];
  if (down && (state & 0x80) == 0) state ^= 0x01;  // the toggle flips at each press
  state = static_cast<uint8_t>(down ? (state | 0x80) : (state & ~0x80));
}

// The modifier keys follow the state the event reports, except the key the event is about.
void ApplyModifiers(WindowSystem& device, const InputEvent& event) {
  const struct {
    uint32_t bit;
    UINT vk;
  } modifiers[] = {
      {MOD_SHIFT_KEY, VK_SHIFT}, {MOD_CONTROL_KEY, VK_CONTROL}, {MOD_ALT_KEY, VK_MENU}};
  for (const auto& m : modifiers) {
    if (event.key != m.vk) SetKey(device, m.vk, (event.modifiers & m.bit) != 0);
  }
}

LPARAM PointParam(const Window& w, POINT screen) {
  const POINT origin = ClientOriginOnScreen(w);
  // Client coordinates as signed 16-bit halves.
  return MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(screen.x - origin.x)),
                    static_cast<WORD>(static_cast<int16_t>(screen.y - origin.y)));
}

InputResult PenDown(WindowSystem& device, POINT point, uint64_t time, MSG* msg) {
  device.penDown = true;
  device.penWindow = nullptr;
  HWND target = device.capture != nullptr ? device.capture : WindowFromScreenPoint(point);
  if (target == nullptr || !TakesInput(target)) return InputResult::Handled;
  // A press on a window of another top-level window brings that one forward first.
  const HWND top = TopLevelOf(target);
  if (device.capture == nullptr && top != device.active) {
    BringToTop(top);
    Activate(top);
    if (!TakesInput(target)) return InputResult::Handled;
  }
  const Window* w = Find(target);
  device.penWindow = target;  // the window keeps the pen until it is lifted
  UINT message = WM_LBUTTONDOWN;
  if ((w->windowClass->style & CS_DBLCLKS) != 0 && device.lastClickWindow == target &&
      // Times from two clocks may come a millisecond out of order: treat that as no gap.
      (time <= device.lastClickTime || time - device.lastClickTime <= kDoubleClickTime) &&
      std::abs(point.x - device.lastClickPoint.x) <= kDoubleClickDistance &&
      std::abs(point.y - device.lastClickPoint.y) <= kDoubleClickDistance) {
    message = WM_LBUTTONDBLCLK;
    device.lastClickWindow = nullptr;  // a third press is a first one again
  } else {
    device.lastClickWindow = target;
    device.lastClickTime = time;
    device.lastClickPoint = point;
  }
  *msg = MakeMessage(target, message, MK_LBUTTON | PenKeys(device), PointParam(*w, point), time,
                     point);
  return InputResult::Message;
}

InputResult PenMoveOrUp(WindowSystem& device, bool up, POINT point, uint64_t time, MSG* msg) {
  const bool wasDown = device.penDown;
  const HWND holder = device.capture != nullptr ? device.capture : device.penWindow;
  if (up) {
    device.penDown = false;
    device.penWindow = nullptr;
  }
  if ((!wasDown && device.capture == nullptr) || holder == nullptr || !TakesInput(holder)) {
    return InputResult::Handled;
  }
  const Window* w = Find(holder);
  WPARAM keys = PenKeys(device);
  if (wasDown && !up) keys |= MK_LBUTTON;
  *msg = MakeMessage(holder, up ? WM_LBUTTONUP : WM_MOUSEMOVE, keys, PointParam(*w, point), time,
                     point);
  return InputResult::Message;
}

HWND KeyTarget(const WindowSystem& device) {
  if (Find(device.focus) != nullptr) return device.focus;
  return Find(device.active) != nullptr ? device.active : nullptr;
}

InputResult Key(WindowSystem& device, const InputEvent& event, uint64_t time, MSG* msg) {
  const bool down = event.kind == InputKind::KeyDown;
  // The characters of a key a menu took come before the next key event, if at all.
  device.dropKeyCharacters = false;
  const bool wasDown = KeyDown(device, event.key);
  SetKey(device, event.key, down);
  ApplyModifiers(device, event);
  const HWND target = KeyTarget(device);
  if (target == nullptr || !TakesInput(target)) return InputResult::Handled;
  const bool alt = KeyDown(device, VK_MENU) || (event.key == VK_MENU);
  UINT message = down ? WM_KEYDOWN : WM_KEYUP;
  if (alt) message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
  // lParam: repeat count 1, Alt held (bit 29), key down before (bit 30), released (bit 31).
  uint32_t flags = 1;
  if (alt) flags |= 1u << 29;
  if (wasDown || !down) flags |= 1u << 30;
  if (!down) flags |= 1u << 31;
  *msg = MakeMessage(target, message, event.key & 0xFF, static_cast<LPARAM>(flags), time,
                     device.penPoint);
  return InputResult::Message;
}

void CloseRequest(WindowSystem& device) {
  // One close at a time: a request while one is queued or being handled changes nothing.
  if (device.closeState != CloseState::Idle) return;
  if (Find(device.mainWindow) == nullptr) {
    // Nothing to close yet (a signal while the game starts): kept for the main window.
    SetCloseState(device, CloseState::Waiting);
    return;
  }
  Post(device.mainWindow, WM_CLOSE, 0, 0, true);
  SetCloseState(device, CloseState::Posted);
}

void RaiseRequest(WindowSystem& device) {
  if (Find(device.mainWindow) != nullptr) {
    BringToTop(device.mainWindow);
    Activate(device.mainWindow);
  }
  device.backend->Raise();
}

}  // namespace

InputResult TakeInputMessage(WindowSystem& device, MSG* msg) {
  StampedInput entry;
  if (!PopInput(device, &entry)) return InputResult::None;
  const InputEvent& event = entry.event;
  const uint64_t time = entry.stamped ? entry.time : Now();
  const POINT point{event.x, event.y};
  switch (event.kind) {
    case InputKind::PenDown:
      device.penPoint = point;
      return PenDown(device, point, time, msg);
    case InputKind::PenMove:
    case InputKind::PenUp:
      device.penPoint = point;
      return PenMoveOrUp(device, event.kind == InputKind::PenUp, point, time, msg);
    case InputKind::KeyDown:
    case InputKind::KeyUp:
      return Key(device, event, time, msg);
    case InputKind::Char: {
      if (device.dropKeyCharacters) return InputResult::Handled;
      const HWND target = KeyTarget(device);
      if (target == nullptr || !TakesInput(target)) return InputResult::Handled;
      *msg = MakeMessage(target, WM_CHAR, event.ch, 1, time, device.penPoint);
      return InputResult::Message;
    }
    case InputKind::CloseRequest:
      CloseRequest(device);
      return InputResult::Handled;
    case InputKind::RaiseRequest:
      RaiseRequest(device);
      return InputResult::Handled;
  }
  return InputResult::Handled;
}

void ForgetWindowInput(WindowSystem& device, HWND hwnd) {
  if (device.focus == hwnd) device.focus = nullptr;
  if (device.capture == hwnd) device.capture = nullptr;
  if (device.penWindow == hwnd) device.penWindow = nullptr;
  if (device.lastClickWindow == hwnd) device.lastClickWindow = nullptr;
}

}  // namespace platform::wm

using platform::wm::WindowSystem;

void platform::DropCharactersOfLastKey() {
  WindowSystem* device = platform::wm::Device();
  if (device != nullptr) device->dropKeyCharacters = true;
}

HWND SetFocus(HWND hwnd) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr) return nullptr;
  const HWND previous = platform::wm::Find(device->focus) ? device->focus : nullptr;
  if (hwnd == nullptr) {
    device->focus = nullptr;
    if (previous != nullptr) platform::wm::Send(previous, WM_KILLFOCUS, 0, 0);
    return previous;
  }
  if (platform::wm::Find(hwnd) == nullptr) return nullptr;
  if (hwnd == previous) return previous;
  // The focus lives in the active window: its top-level window becomes the active one.
  const HWND top = platform::TopLevelOf(hwnd);
  if (top != device->active) {
    platform::wm::Activate(top);
    if (platform::wm::Find(hwnd) == nullptr) return nullptr;
    if (device->focus == hwnd) return previous;
  }
  const HWND losing = platform::wm::Find(device->focus) ? device->focus : nullptr;
  device->focus = hwnd;
  if (losing != nullptr)
    platform::wm::Send(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (device->focus == hwnd && platform::wm::Find(hwnd) != nullptr) {
    platform::wm::Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
  }
  return previous;
}

HWND GetFocus() {
  WindowSystem* device = platform::wm::Device();
  return device && platform::wm::Find(device->focus) ? device->focus : nullptr;
}

HWND SetCapture(HWND hwnd) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr) return nullptr;
  const HWND previous = GetCapture();
  if (platform::wm::Find(hwnd) == nullptr) return previous;
  device->capture = hwnd;
  if (previous != nullptr && previous != hwnd) {
    platform::wm::Send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  }
  return previous;
}

BOOL ReleaseCapture() {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr) return FALSE;
  const HWND previous = device->capture;
  // Releasing also ends the pen's hold on the window it went down in.
  device->capture = nullptr;
  device->penWindow = nullptr;
  if (platform::wm::Find(previous) != nullptr)
    platform::wm::Send(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr) return nullptr;
  if (platform::wm::Find(device->capture) != nullptr) return device->capture;
  return device->penDown && platform::wm::Find(device->penWindow) ? device->penWindow : nullptr;
}

short GetKeyState(int virtualKey) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr || virtualKey < 0 || virtualKey > 0xFF) return 0;
  const uint8_t state = device->keys[virtualKey];
  return static_cast<short>(((state & 0x80) != 0 ? 0x8000 : 0) | (state & 0x01));
}
