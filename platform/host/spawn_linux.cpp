// posix_spawnp of a desktop program, reaped by a detached thread so that no zombie stays, and
// watched for its first moment when asked.
#include "platform/host/spawn.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

extern char** environ;

namespace platform {
namespace {

// What the reaper learns of its child, for a caller that waits a moment for it.
struct ChildEnd {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  int status = 0;  // waitpid's
};

// Starts argv in its own process group with no signal blocked; its id, or -1.
pid_t StartProgram(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return -1;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return -1;
  // The game keeps SIGTERM, SIGINT and SIGHUP blocked for its signal watcher; the program it
  // starts must not inherit that, nor die with the game when the terminal's Ctrl+C reaches it.
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGHUP);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(
      &attributes,
      static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP));
  pid_t child = -1;
  int result = posix_spawnp(&child, args[0], nullptr, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return result == 0 ? child : -1;
}

// Not waited for by the game, but collected when it ends, and told to `end`.
void ReapInTheBackground(pid_t child, std::shared_ptr<ChildEnd> end) {
  std::thread([child, end] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::lock_guard<std::mutex> lock(end->mutex);
    end->done = true;
    end->status = status;
    end->ended.notify_all();
  }).detach();
}

}  // namespace

int SpawnDetached(const std::vector<std::string>& argv) {
  pid_t child = StartProgram(argv);
  if (child < 0) return -1;
  ReapInTheBackground(child, std::make_shared<ChildEnd>());
  return static_cast<int>(child);
}

SpawnResult SpawnWatched(const std::vector<std::string>& argv, int milliseconds) {
  pid_t child = StartProgram(argv);
  if (child < 0) return {SpawnOutcome::NotStarted, 0};
  auto end = std::make_shared<ChildEnd>();
  ReapInTheBackground(child, end);
  std::unique_lock<std::mutex> lock(end->mutex);
  if (!end->ended.wait_for(lock, std::chrono::milliseconds(milliseconds),
                           [&end] { return end->done; })) {
    return {SpawnOutcome::Started, 0};
  }
  if (WIFEXITED(end->status) && WEXITSTATUS(end->status) == 0) return {SpawnOutcome::Started, 0};
  int status = WIFEXITED(end->status) ? WEXITSTATUS(end->status) : 128 + WTERMSIG(end->status);
  return {SpawnOutcome::FailedAtOnce, status};
}

}  // namespace platform
