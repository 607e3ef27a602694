// The signal watcher: a thread reading SIGTERM, SIGINT and SIGHUP from a signalfd.
#include "platform/host/signal_watcher.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/internal/backend.h"

namespace platform {
namespace {

sigset_t TerminationSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

struct Watcher;
// Stops the watcher thread when it runs, and closes its descriptors.
void StopWatching(Watcher& watcher);

struct Watcher {
  // A process that ends through exit with the watcher still running (a library's fatal error
  // handler) stops it here: a thread still running would abort the exit.
  ~Watcher() { StopWatching(*this); }
  std::mutex lock;
  std::thread thread;
  int signals = -1;  // signalfd
  int stop = -1;     // eventfd: written to end the thread
};

Watcher& State() {
  static Watcher watcher;
  return watcher;
}

void StopWatching(Watcher& watcher) {
  if (!watcher.thread.joinable()) return;
  uint64_t one = 1;
  if (write(watcher.stop, &one, sizeof one) != static_cast<ssize_t>(sizeof one)) {
    // An eventfd write fails only on overflow, which a single write cannot reach.
  }
  watcher.thread.join();
  close(watcher.signals);
  close(watcher.stop);
  watcher.signals = watcher.stop = -1;
}

// Ends the process as `signal` would have without the watcher.
[[noreturn]] void TakeDefaultAction(int signal) {
  static constexpr char kNote[] = "dravik: asked again to close and still running: ending now\n";
  if (write(STDERR_FILENO, kNote, sizeof kNote - 1) < 0) {
    // Nothing more to do about a standard error that cannot be written.
  }
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);  // the default action of these three ends the process; never reached
}

void Watch(int signals, int stop, std::chrono::milliseconds grace) {
  // When the request now pending was made; none while the window manager takes requests.
  std::optional<std::chrono::steady_clock::time_point> pendingSince;
  for (;;) {
    pollfd fds[2] = {{signals, POLLIN, 0}, {stop, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;  // EINTR
    if ((fds[1].revents & POLLIN) != 0) return;
    if ((fds[0].revents & POLLIN) != 0) {
      signalfd_siginfo info{};
      if (read(signals, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        // Every one of them asks for the same orderly close; the window manager ignores a
        // request that comes while the first is still pending. One that has gone unanswered
        // for a while (a question box nobody answers, a game hung) no longer holds the next.
        const auto now = std::chrono::steady_clock::now();
        if (DeliverInput(InputEvent{InputKind::CloseRequest})) {
          pendingSince = now;
        } else if (!pendingSince) {
          pendingSince = now;  // the pending one came from elsewhere (the desktop's close)
        } else if (now - *pendingSince >= grace) {
          TakeDefaultAction(static_cast<int>(info.ssi_signo));
        }
      }
    }
  }
}

}  // namespace

void BlockTerminationSignals() {
  sigset_t set = TerminationSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void InstallSignalWatcher(int graceMilliseconds) {
  Watcher& watcher = State();
  std::lock_guard<std::mutex> guard(watcher.lock);
  if (watcher.thread.joinable()) return;
  BlockTerminationSignals();
  sigset_t set = TerminationSignals();
  watcher.signals = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  watcher.stop = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (watcher.signals < 0 || watcher.stop < 0) {
    if (watcher.signals >= 0) close(watcher.signals);
    if (watcher.stop >= 0) close(watcher.stop);
    watcher.signals = watcher.stop = -1;
    return;
  }
  watcher.thread = std::thread(Watch, watcher.signals, watcher.stop,
                               std::chrono::milliseconds(std::max(0, graceMilliseconds)));
}

void RemoveSignalWatcher() {
  Watcher& watcher = State();
  std::lock_guard<std::mutex> guard(watcher.lock);
  StopWatching(watcher);
}

}  // namespace platform
