// Window classes: registration and lookup by name (without regard to case) or by atom.
#include "platform/window/classes.h"

#include <algorithm>

#include "platform/window/state.h"

namespace platform::wm {

std::u16string FoldClassName(std::u16string_view name) {
  std::u16string key(name);
  for (char16_t& c : key) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return key;
}

WindowClass* FindClass(WindowSystem& device, LPCWSTR name, HINSTANCE instance) {
  if (name == nullptr) return nullptr;
  if (IS_INTRESOURCE(name)) {
    const ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    for (auto& c : device.classes) {
      if (c->atom == atom) return c.get();
    }
    return nullptr;
  }
  const std::u16string key = FoldClassName(name);
  WindowClass* anyInstance = nullptr;
  for (auto& c : device.classes) {
    if (c->key != key) continue;
    if (c->instance == instance) return c.get();
    if (anyInstance == nullptr) anyInstance = c.get();
  }
  // The device's own control classes are registered by the platform, not by the game's
  // module: a name registered by another module still makes its windows.
  return anyInstance;
}

}  // namespace platform::wm

using platform::wm::WindowClass;
using platform::wm::WindowSystem;

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr || windowClass == nullptr || windowClass->lpszClassName == nullptr ||
      IS_INTRESOURCE(windowClass->lpszClassName) || windowClass->lpszClassName[0] == 0 ||
      windowClass->lpfnWndProc == nullptr || windowClass->cbWndExtra < 0 ||
      windowClass->cbWndExtra > 1024) {
    return 0;
  }
  const std::u16string key = platform::wm::FoldClassName(windowClass->lpszClassName);
  for (auto& c : device->classes) {
    if (c->key == key && c->instance == windowClass->hInstance) return 0;
  }
  if (device->classes.size() >= 0x3FFF) return 0;
  auto entry = std::make_unique<WindowClass>();
  // Atoms of registered classes live from 0xC000 on, as on the device.
  ATOM atom = 0xC000;
  for (auto& c : device->classes) atom = std::max<ATOM>(atom, static_cast<ATOM>(c->atom + 1));
  entry->atom = atom;
  entry->name = windowClass->lpszClassName;
  entry->key = key;
  entry->style = windowClass->style;
  entry->procedure = windowClass->lpfnWndProc;
  entry->wndExtra = windowClass->cbWndExtra;
  entry->instance = windowClass->hInstance;
  entry->icon = windowClass->hIcon;
  entry->background = windowClass->hbrBackground;
  device->classes.push_back(std::move(entry));
  return atom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr || className == nullptr) return FALSE;
  WindowClass* found = platform::wm::FindClass(*device, className, instance);
  if (found == nullptr || found->instance != instance || found->windows > 0) return FALSE;
  auto& classes = device->classes;
  classes.erase(std::remove_if(classes.begin(), classes.end(),
                               [found](const auto& c) { return c.get() == found; }),
                classes.end());
  return TRUE;
}
