// One game per user on Linux: the instance lock, the raise socket and its listener (the proxy
// windows and the retried raise: instance.cpp).
#include "platform/host/instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/host/instance_host.h"
#include "platform/host/runtime_folder.h"
#include "platform/internal/backend.h"

namespace platform::instance {
namespace {

constexpr char kRaiseRequest[] = "raise\n";
constexpr int kRequestReadTimeoutMs = 500;

struct Instance;
// Stops the raise listener when it runs.
void StopListener(Instance& state);

struct Instance {
  // A process that ends through exit with the game still running (a library's fatal error
  // handler) stops the listener here: a thread still running would abort the exit.
  ~Instance() { StopListener(*this); }
  std::mutex lock;
  std::u16string heldClass;
  int lockFd = -1;
  int listenFd = -1;
  int stopFd = -1;
  std::string socketPath;
  std::thread listener;
};

Instance& State() {
  static Instance instance;
  return instance;
}

void StopListener(Instance& state) {
  if (!state.listener.joinable()) return;
  uint64_t one = 1;
  if (write(state.stopFd, &one, sizeof one) != static_cast<ssize_t>(sizeof one)) {
    // A single write to a fresh eventfd cannot fail; the join below relies on it.
  }
  state.listener.join();
}

// The base of the lock and socket names; a long class name is hashed so the socket's path
// still fits the address of a local socket.
std::string BaseName(const std::string& folder, const std::u16string& className) {
  std::string name = "dravik-" + SanitisedName(className);
  if (folder.size() + name.size() + 8 > sizeof(sockaddr_un::sun_path)) {
    name = "dravik-" + HashedName(className);
  }
  return folder + "/" + name;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Reads one request from a client of this user and acts on it.
void Answer(int client) {
  ucred peer{};
  socklen_t length = sizeof peer;
  if (getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != geteuid()) {
    return;
  }
  char buffer[16] = {};
  size_t got = 0;
  while (got < sizeof kRaiseRequest - 1) {
    pollfd ready{client, POLLIN, 0};
    if (poll(&ready, 1, kRequestReadTimeoutMs) <= 0) return;
    ssize_t part = read(client, buffer + got, sizeof kRaiseRequest - 1 - got);
    if (part <= 0) return;
    got += static_cast<size_t>(part);
  }
  if (std::memcmp(buffer, kRaiseRequest, sizeof kRaiseRequest - 1) == 0) {
    DeliverInput(InputEvent{InputKind::RaiseRequest});
  }
}

void Listen(int listenFd, int stopFd) {
  for (;;) {
    pollfd fds[2] = {{listenFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;  // EINTR
    if ((fds[1].revents & POLLIN) != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    int client = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) continue;
    Answer(client);
    close(client);
  }
}

// Binds the raise socket (any socket file left there is stale: we hold the lock) and starts
// the listener. Without it the game still runs; a later start then cannot raise it.
void StartListener(Instance& state) {
  sockaddr_un address{};
  if (!FillAddress(state.socketPath, address)) return;
  unlink(state.socketPath.c_str());
  state.listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (state.listenFd < 0) return;
  if (bind(state.listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(state.listenFd, 8) != 0) {
    CloseIfOpen(state.listenFd);
    return;
  }
  chmod(state.socketPath.c_str(), 0600);
  state.stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (state.stopFd < 0) {
    CloseIfOpen(state.listenFd);
    unlink(state.socketPath.c_str());
    return;
  }
  state.listener = std::thread(Listen, state.listenFd, state.stopFd);
}

}  // namespace

bool SendRaiseRequest(const std::string& path) {
  sockaddr_un address{};
  if (!FillAddress(path, address)) return false;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool sent = false;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    ssize_t put = send(fd, kRaiseRequest, sizeof kRaiseRequest - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    sent = put == static_cast<ssize_t>(sizeof kRaiseRequest - 1);
  }
  close(fd);
  return sent;
}

HWND FindOtherInstance(const std::u16string& className) {
  Instance& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (state.lockFd >= 0 && state.heldClass == className) return nullptr;
  std::string folder = RuntimeFolder();
  if (folder.empty()) return nullptr;
  std::string base = BaseName(folder, className);
  std::string lockPath = base + ".lock";

  int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return nullptr;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    bool taken = errno == EWOULDBLOCK;
    close(fd);
    return taken ? ProxyWindowFor(className, base + ".sock") : nullptr;
  }
  if (state.lockFd >= 0) {
    // This process guards one game already; a second class name is merely not running.
    close(fd);
    return nullptr;
  }
  // The lock stays taken until ReleaseInstance or the end of the process. The file itself is
  // never removed: a start that opened it just before would lock a file nobody else sees.
  state.lockFd = fd;
  state.heldClass = className;
  state.socketPath = base + ".sock";
  StartListener(state);
  return nullptr;
}

void ReleaseInstance() {
  Instance& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  StopListener(state);
  if (state.listenFd >= 0) unlink(state.socketPath.c_str());
  CloseIfOpen(state.listenFd);
  CloseIfOpen(state.stopFd);
  CloseIfOpen(state.lockFd);  // closing the only descriptor releases the lock
  state.heldClass.clear();
  state.socketPath.clear();
}

}  // namespace platform::instance
