// One game per user on Windows: a named mutex held for the life of the process, and a named
// event on which a later start asks the running game to come to the front (the proxy windows
// and the retried raise: instance.cpp).
#include <mutex>
#include <string>

#include "platform/host/instance.h"
#include "platform/host/instance_host.h"
#include "platform/internal/backend.h"
#include "platform/win32/objects.h"

namespace platform::instance {
namespace {

struct Instance {
  std::mutex lock;
  std::u16string heldClass;
  void* mutex = nullptr;
  void* listener = nullptr;
};

Instance& State() {
  static Instance instance;
  return instance;
}

// The objects' names in the session's own namespace (one per logged-on user): the class name
// as instance.cpp spells it, a long one hashed, so that two class names never share an object.
std::string BaseName(const std::u16string& className) {
  std::string name = SanitisedName(className);
  if (name.size() > 200) name = HashedName(className);
  return "Local\\Dravik-" + name;
}

// An object's name as Windows takes it; the names are ASCII, so each byte is one unit.
std::u16string Wide(const std::string& name) { return std::u16string(name.begin(), name.end()); }

}  // namespace

HWND FindOtherInstance(const std::u16string& className) {
  Instance& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (state.mutex != nullptr && state.heldClass == className) return nullptr;
  const std::string base = BaseName(className);
  void* mutex = nullptr;
  switch (win32::TakeNamedMutex(Wide(base), mutex)) {
    case win32::MutexOwner::Another:
      return ProxyWindowFor(className, base + "-raise");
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
      Wide(base + "-raise"), [] { DeliverInput(InputEvent{InputKind::RaiseRequest}); });
  return nullptr;
}

bool SendRaiseRequest(const std::string& address) { return win32::SignalNamedEvent(Wide(address)); }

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
