// Starting, watching, killing and reaping the real program.
#include "tests/faults/game_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace faults {
namespace {

// The environment of the test with the home's folders and the headless device in place.
std::vector<std::string> GameEnvironment(const GameHome& home) {
  const std::pair<const char*, std::string> own[] = {
      {"XDG_DATA_HOME", home.Data().string()},
      {"XDG_RUNTIME_DIR", home.Runtime().string()},
      {"XDG_CACHE_HOME", home.Cache().string()},
      {"HOME", home.Home().string()},
      {"DRAVIK_DEVICE", "headless"},
  };
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool replaced = false;
    for (const auto& [name, value] : own) {
      replaced = replaced || text.compare(0, std::strlen(name) + 1, std::string(name) + "=") == 0;
    }
    if (!replaced) environment.push_back(text);
  }
  for (const auto& [name, value] : own) environment.push_back(std::string(name) + "=" + value);
  return environment;
}

std::string ErrorsFile(const GameHome& home) { return (home.Root() / "errors.txt").string(); }

}  // namespace

GameProcess::GameProcess(const GameHome& home, const Limits& limits) : home_(home) {
  // Everything the child needs is made before the fork: it only calls what is safe there.
  std::vector<std::string> environment = GameEnvironment(home);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = DRAVIK_PROGRAM;
  char* argv[] = {program.data(), nullptr};
  const std::string errors = ErrorsFile(home);

  pid_ = fork();
  if (pid_ != 0) return;
  const int errorsFd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (errorsFd < 0 || dup2(errorsFd, STDERR_FILENO) < 0) _exit(127);
  if (limits.fileSize) {
    signal(SIGXFSZ, SIG_IGN);  // ignored stays ignored across exec
    const rlimit size{static_cast<rlim_t>(*limits.fileSize), static_cast<rlim_t>(*limits.fileSize)};
    if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(127);
  }
  if (limits.user) {
    const uid_t user = *limits.user;
    if (setgroups(0, nullptr) != 0 || setresgid(user, user, user) != 0 ||
        setresuid(user, user, user) != 0) {
      _exit(kCannotChangeUser);
    }
  }
  execve(argv[0], argv, envp.data());
  _exit(127);
}

GameProcess::~GameProcess() {
  Kill();
  Wait();
}

bool GameProcess::Ended() {
  if (waitStatus_) return true;
  int status = 0;
  if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) waitStatus_ = status;
  return waitStatus_.has_value() || pid_ <= 0;
}

void GameProcess::Kill() {
  if (!Ended()) kill(pid_, SIGKILL);
}

Outcome GameProcess::Wait() {
  Outcome outcome;
  if (!waitStatus_ && pid_ > 0) {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    waitStatus_ = status;
  }
  if (!waitStatus_) return outcome;
  outcome.exited = WIFEXITED(*waitStatus_);
  outcome.status = outcome.exited ? WEXITSTATUS(*waitStatus_) : WTERMSIG(*waitStatus_);
  outcome.errors = test_support::ReadFile(ErrorsFile(home_));
  return outcome;
}

Outcome RunToEnd(const GameHome& home, const Limits& limits) {
  GameProcess game(home, limits);
  return game.Wait();
}

SaveWatch::SaveWatch(const GameHome& home) {
  fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd_ >= 0)
    inotify_add_watch(fd_, home.Folder().c_str(),
                      IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_CLOSE_WRITE);
}

SaveWatch::~SaveWatch() {
  if (fd_ >= 0) close(fd_);
}

bool SaveWatch::NextEvent(GameProcess& game, uint32_t& mask, std::string& name) {
  while (pending_.empty()) {
    // Short waits, so that a program that ends without saving is noticed; once it has ended,
    // what it left in the queue is still read.
    const bool ended = game.Ended();
    pollfd ready{fd_, POLLIN, 0};
    if (poll(&ready, 1, ended ? 0 : 1) <= 0) {
      if (ended) return false;
      continue;
    }
    alignas(inotify_event) char buffer[4096];
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
      inotify_event event{};
      std::memcpy(&event, buffer + at, sizeof event);
      pending_.push_back({event.mask, event.len > 0 ? buffer + at + sizeof event : ""});
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
  mask = pending_.front().first;
  name = pending_.front().second;
  pending_.pop_front();
  return true;
}

bool SaveWatch::WaitForSave(GameProcess& game) {
  uint32_t mask = 0;
  std::string name;
  while (NextEvent(game, mask, name)) {
    if ((mask & (IN_CREATE | IN_MODIFY)) != 0 && name.rfind("registry.reg", 0) == 0) return true;
  }
  return false;
}

std::optional<std::chrono::steady_clock::time_point> SaveWatch::LastPlaced(GameProcess& game) {
  std::optional<std::chrono::steady_clock::time_point> last;
  uint32_t mask = 0;
  std::string name;
  while (NextEvent(game, mask, name)) {
    if ((mask & (IN_MOVED_TO | IN_CLOSE_WRITE)) != 0 && name.rfind("registry.reg", 0) == 0) {
      last = std::chrono::steady_clock::now();
    }
  }
  return last;
}

}  // namespace faults
