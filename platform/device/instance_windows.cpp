// One game per user on Windows: a named mutex held for the life of the process, and a named
// event on which a later start asks the running game to come to the front.
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/internal/backend.h"
#include "platform/internal/instance.h"
#include "platform/win32/objects.h"

namespace platform::instance {
namespace {

constexpr auto kRaiseRetryFor = std::chrono::milliseconds(1500);
constexpr auto kRaiseRetryStep = std::chrono::milliseconds(25);

// A running game of this user, seen from another start.
struct Proxy {
  std::u16string className;
  std::u16string eventName;
};

struct Instance {
  std::mutex lock;
  std::u16string heldClass;
  void* mutex = nullptr;
  void* listener = nullptr;
  std::vector<std::unique_ptr<Proxy>> proxies;  // kept for the run: handles stay valid
};

Instance& State() {
  static Instance instance;
  return instance;
}

// The objects' names in the session's own namespace (one per logged-on user): letters and
// digits of the class name as they are, every other UTF-16 unit as "_" and four hex digits,
// and a long name hashed, so that two class names never share an object.
std::u16string BaseName(const std::u16string& className) {
  std::u16string name;
  for (char16_t c : className) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
      name.push_back(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "_%04x", static_cast<unsigned>(c));
      name.append(hex, hex + 5);
    }
  }
  if (name.size() > 200) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char16_t c : className) {
      hash = (hash ^ (c & 0xFFu)) * 1099511628211ull;
      hash = (hash ^ (c >> 8)) * 1099511628211ull;
    }
    char hex[24];
    std::snprintf(hex, sizeof hex, "h%016llx", static_cast<unsigned long long>(hash));
    name.assign(hex, hex + 17);
  }
  return u"Local\\Dravik-" + name;
}

HWND ProxyFor(Instance& state, const std::u16string& className) {
  for (const auto& proxy : state.proxies) {
    if (proxy->className == className) return reinterpret_cast<HWND>(proxy.get());
  }
  state.proxies.push_back(
      std::make_unique<Proxy>(Proxy{className, BaseName(className) + u"-raise"}));
  return reinterpret_cast<HWND>(state.proxies.back().get());
}

const Proxy* FindProxy(Instance& state, HWND hwnd) {
  // The start-up idiom sets the low bit of the handle (bring up owned pop-ups too); a proxy
  // is an aligned allocation, so the bit is never part of its handle.
  hwnd = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(hwnd) & ~uintptr_t{1});
  for (const auto& proxy : state.proxies) {
    if (reinterpret_cast<HWND>(proxy.get()) == hwnd) return proxy.get();
  }
  return nullptr;
}

}  // namespace

HWND FindOtherInstance(const std::u16string& className) {
  Instance& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (state.mutex != nullptr && state.heldClass == className) return nullptr;
  const std::u16string base = BaseName(className);
  void* mutex = nullptr;
  switch (win32::TakeNamedMutex(base, mutex)) {
    case win32::MutexOwner::Another:
      return ProxyFor(state, className);
    case win32::MutexOwner::Unknown:
      return nullptr;  // the game runs unguarded
    case win32::MutexOwner::ThisProcess:
      break;
  }
  if (state.mutex != nullptr) {
    // This process guards one game already; a second class name is merely not running.
    win32::CloseNamedObject(mutex);
    return nullptr;
  }
  state.mutex = mutex;
  state.heldClass = className;
  // Without the listener the game still runs; a later start then cannot raise it.
  state.listener = win32::StartEventListener(
      base + u"-raise", [] { DeliverInput(InputEvent{InputKind::RaiseRequest}); });
  return nullptr;
}

bool IsProxyWindow(HWND hwnd) {
  Instance& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return hwnd != nullptr && FindProxy(state, hwnd) != nullptr;
}

bool RaiseOtherInstance(HWND proxy) {
  std::u16string eventName;
  {
    Instance& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    const Proxy* found = FindProxy(state, proxy);
    if (found == nullptr) return false;
    eventName = found->eventName;
  }
  // The other game creates its event right after taking the mutex; a start racing it may
  // find the mutex taken and the event not there yet, so it tries again for a moment.
  auto giveUp = std::chrono::steady_clock::now() + kRaiseRetryFor;
  for (;;) {
    if (win32::SignalNamedEvent(eventName)) return true;
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(kRaiseRetryStep);
  }
}

void ReleaseInstance() {
  Instance& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  win32::StopEventListener(state.listener);
  state.listener = nullptr;
  win32::CloseNamedObject(state.mutex);
  state.mutex = nullptr;
  state.heldClass.clear();
}

}  // namespace platform::instance
