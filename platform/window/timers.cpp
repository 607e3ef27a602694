// Window timers: never queued, a WM_TIMER is made when a timer is due and nothing else waits,
// so a slow handler gets its next tick late and never a burst of them.
#include <algorithm>

#include "platform/backend/headless/headless.h"
#include "platform/internal/window_tree.h"
#include "platform/window/state.h"

namespace platform::wm {
namespace {

// The shortest interval a timer runs at; 0 and anything below mean this.
constexpr uint64_t kMinimumInterval = 10;

}  // namespace

bool TakeTimer(WindowSystem& device, MSG* msg, HWND within, bool remove) {
  const uint64_t now = Now();
  Timer* next = nullptr;
  for (Timer& t : device.timers) {
    if (t.due > now || (within != nullptr && !IsWithin(within, t.hwnd))) continue;
    if (next == nullptr || t.due < next->due || (t.due == next->due && t.order < next->order))
      next = &t;
  }
  if (next == nullptr) return false;
  *msg = MakeMessage(next->hwnd, WM_TIMER, next->id, reinterpret_cast<LPARAM>(next->procedure), now,
                     device.penPoint);
  if (!remove) return true;  // peeked at: still due
  // Ticks keep their interval on average; one that is late by more than an interval starts
  // the schedule again from now.
  next->due += next->interval;
  if (next->due <= now) next->due = now + next->interval;
  return true;
}

uint64_t NextTimerDue(const WindowSystem& device) {
  uint64_t due = kNoDeadline;
  for (const Timer& t : device.timers) due = std::min(due, t.due);
  return due;
}

void KillWindowTimers(WindowSystem& device, HWND hwnd) {
  auto& timers = device.timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
               timers.end());
}

bool IsLiveTimerProcedure(const WindowSystem& device, HWND hwnd, UINT_PTR id, LPARAM procedure) {
  for (const Timer& t : device.timers) {
    if (t.hwnd == hwnd && t.id == id && reinterpret_cast<LPARAM>(t.procedure) == procedure)
      return true;
  }
  return false;
}

}  // namespace platform::wm

using platform::wm::Timer;
using platform::wm::WindowSystem;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr || device->refuseTimers) return 0;
  if (hwnd != nullptr && platform::wm::Find(hwnd) == nullptr) return 0;
  // A timer of no window is named by the id SetTimer returned for it: passing that id again
  // restarts it, any other id is ignored and a new timer gets an id of its own.
  if (hwnd == nullptr) {
    const bool running =
        std::any_of(device->timers.begin(), device->timers.end(),
                    [id](const Timer& t) { return t.hwnd == nullptr && t.id == id; });
    if (!running) id = device->nextThreadTimerId++;
  }
  const uint64_t interval = std::max<uint64_t>(elapse, platform::wm::kMinimumInterval);
  const uint64_t due = platform::wm::Now() + interval;
  for (Timer& t : device->timers) {
    if (t.hwnd == hwnd && t.id == id) {
      // Starting a running timer again restarts it with the new interval.
      t.interval = interval;
      t.due = due;
      t.procedure = procedure;
      platform::wm::NoteActivity();
      return id == 0 ? 1 : id;
    }
  }
  device->timers.push_back(Timer{hwnd, id, interval, due, procedure, device->timerOrder++});
  platform::wm::NoteActivity();
  return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  WindowSystem* device = platform::wm::Device();
  if (device == nullptr) return FALSE;
  auto& timers = device->timers;
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}

// A test's way to run the game on a device that has no timer left to give.
void platform::HeadlessDevice::RefuseTimers(bool refuse) {
  if (WindowSystem* device = platform::wm::Device()) device->refuseTimers = refuse;
}
