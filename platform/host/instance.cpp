// One game per user, on every host: the proxy windows standing for another game, asking it
// again for a moment to come to the front, and the names of the host's lock.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/host/instance.h"
#include "platform/host/instance_host.h"

namespace platform::instance {
namespace {

constexpr auto kRaiseRetryFor = std::chrono::milliseconds(1500);
constexpr auto kRaiseRetryStep = std::chrono::milliseconds(25);

// A running game of this user, seen from another start.
struct Proxy {
  std::u16string className;
  std::string address;
};

struct Proxies {
  std::mutex lock;
  std::vector<std::unique_ptr<Proxy>> proxies;  // kept for the run: handles stay valid
};

Proxies& State() {
  static Proxies proxies;
  return proxies;
}

const Proxy* FindProxy(Proxies& state, HWND hwnd) {
  // The start-up idiom sets the low bit of the handle (bring up owned pop-ups too); a proxy
  // is an aligned allocation, so the bit is never part of its handle.
  hwnd = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(hwnd) & ~uintptr_t{1});
  for (const auto& proxy : state.proxies) {
    if (reinterpret_cast<HWND>(proxy.get()) == hwnd) return proxy.get();
  }
  return nullptr;
}

}  // namespace

std::string SanitisedName(const std::u16string& className) {
  std::string name;
  for (char16_t c : className) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
      name.push_back(static_cast<char>(c));
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "_%04x", static_cast<unsigned>(c));
      name += hex;
    }
  }
  return name;
}

std::string HashedName(const std::u16string& className) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (char16_t c : className) {
    hash = (hash ^ (c & 0xFFu)) * 1099511628211ull;
    hash = (hash ^ (c >> 8)) * 1099511628211ull;
  }
  char hex[24];
  std::snprintf(hex, sizeof hex, "h%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

HWND ProxyWindowFor(const std::u16string& className, const std::string& address) {
  Proxies& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  for (const auto& proxy : state.proxies) {
    if (proxy->className == className) return reinterpret_cast<HWND>(proxy.get());
  }
  state.proxies.push_back(std::make_unique<Proxy>(Proxy{className, address}));
  return reinterpret_cast<HWND>(state.proxies.back().get());
}

bool IsProxyWindow(HWND hwnd) {
  Proxies& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return hwnd != nullptr && FindProxy(state, hwnd) != nullptr;
}

bool RaiseOtherInstance(HWND proxy) {
  std::string address;
  {
    Proxies& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    const Proxy* found = FindProxy(state, proxy);
    if (found == nullptr) return false;
    address = found->address;
  }
  // The other game listens right after taking the lock; a start racing it may find the lock
  // taken and nobody listening yet, so it tries again for a moment.
  auto giveUp = std::chrono::steady_clock::now() + kRaiseRetryFor;
  for (;;) {
    if (SendRaiseRequest(address)) return true;
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(kRaiseRetryStep);
  }
}

}  // namespace platform::instance
