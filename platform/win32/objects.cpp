// Named mutexes and events through the Windows API.
#include "platform/win32/objects.h"

#include <windows.h>

#include <thread>

namespace platform::win32 {
namespace {

const wchar_t* WideName(const std::u16string& name) {
  return reinterpret_cast<const wchar_t*>(name.c_str());
}

struct Listener {
  HANDLE event = nullptr;
  HANDLE stop = nullptr;
  std::thread thread;
};

}  // namespace

MutexOwner TakeNamedMutex(const std::u16string& name, void*& handle) {
  handle = nullptr;
  HANDLE mutex = CreateMutexW(nullptr, FALSE, WideName(name));
  if (mutex == nullptr) {
    // A mutex of another user of this name, which this one may not open, is not a game of ours.
    return MutexOwner::Unknown;
  }
  const DWORD waited = WaitForSingleObject(mutex, 0);
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
    handle = mutex;
    return MutexOwner::ThisProcess;
  }
  CloseHandle(mutex);
  return waited == WAIT_TIMEOUT ? MutexOwner::Another : MutexOwner::Unknown;
}

void CloseNamedObject(void* handle) {
  if (handle == nullptr) return;
  // Released by the thread that took it; from any other thread closing the last handle ends
  // the mutex all the same.
  ReleaseMutex(handle);
  CloseHandle(handle);
}

void* StartEventListener(const std::u16string& name, std::function<void()> onSignal) {
  auto listener = new Listener;
  listener->event = CreateEventW(nullptr, FALSE, FALSE, WideName(name));
  listener->stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (listener->event == nullptr || listener->stop == nullptr) {
    if (listener->event != nullptr) CloseHandle(listener->event);
    if (listener->stop != nullptr) CloseHandle(listener->stop);
    delete listener;
    return nullptr;
  }
  listener->thread =
      std::thread([event = listener->event, stop = listener->stop, onSignal = std::move(onSignal)] {
        const HANDLE both[2] = {event, stop};
        for (;;) {
          const DWORD woke = WaitForMultipleObjects(2, both, FALSE, INFINITE);
          if (woke != WAIT_OBJECT_0) return;
          onSignal();
        }
      });
  return listener;
}

void StopEventListener(void* handle) {
  auto* listener = static_cast<Listener*>(handle);
  if (listener == nullptr) return;
  SetEvent(listener->stop);
  if (listener->thread.joinable()) listener->thread.join();
  CloseHandle(listener->event);
  CloseHandle(listener->stop);
  delete listener;
}

bool SignalNamedEvent(const std::u16string& name) {
  HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, WideName(name));
  if (event == nullptr) return false;
  AllowSetForegroundWindow(ASFW_ANY);
  const bool set = SetEvent(event) != 0;
  CloseHandle(event);
  return set;
}

}  // namespace platform::win32
