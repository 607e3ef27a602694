// The console's Ctrl+C, Ctrl+Break and close on Windows as the device's close request.
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>

#include "platform/host/signal_watcher.h"
#include "platform/internal/backend.h"
#include "platform/win32/console.h"

namespace platform {
namespace {

struct Watcher {
  std::mutex lock;
  bool watching = false;
  std::chrono::milliseconds grace{kCloseGraceMilliseconds};
  // When the request now pending was made; none while the window manager takes requests.
  std::optional<std::chrono::steady_clock::time_point> pendingSince;
};

Watcher& State() {
  static Watcher watcher;
  return watcher;
}

// As a signal is on Linux: each event asks for the same orderly close; one that comes while
// an earlier request has gone unanswered for the grace period ends the program.
bool OnConsoleEvent(win32::ConsoleEvent) {
  Watcher& watcher = State();
  std::lock_guard<std::mutex> guard(watcher.lock);
  const auto now = std::chrono::steady_clock::now();
  if (DeliverInput(InputEvent{InputKind::CloseRequest})) {
    watcher.pendingSince = now;
  } else if (!watcher.pendingSince) {
    watcher.pendingSince = now;  // the pending one came from elsewhere (the desktop's close)
  } else if (now - *watcher.pendingSince >= watcher.grace) {
    std::fputs("dravik: asked again to close and still running: ending now\n", stderr);
    return false;
  }
  return true;
}

}  // namespace

// The console's events come on a thread of the system's own: nothing to block.
void BlockTerminationSignals() {}

void InstallSignalWatcher(int graceMilliseconds) {
  Watcher& watcher = State();
  {
    std::lock_guard<std::mutex> guard(watcher.lock);
    if (watcher.watching) return;
    watcher.watching = true;
    watcher.grace = std::chrono::milliseconds(graceMilliseconds > 0 ? graceMilliseconds : 0);
    watcher.pendingSince.reset();
  }
  win32::WatchConsole(OnConsoleEvent);
}

void RemoveSignalWatcher() {
  Watcher& watcher = State();
  {
    std::lock_guard<std::mutex> guard(watcher.lock);
    if (!watcher.watching) return;
    watcher.watching = false;
  }
  win32::StopWatchingConsole();
}

}  // namespace platform
