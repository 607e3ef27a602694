// One game per user: the instance lock across processes, proxies, and raise requests.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/backend/headless/headless.h"
#include "platform/host/instance.h"
#include "platform/host/runtime_folder.h"
#include "platform/window.h"
#include "tests/support/device_fixture.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

LRESULT PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A main window on the child's own headless device, so that a raise has somewhere to go.
HWND CreateMainWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = PlainWindowProc;
  windowClass.lpszClassName = u"InstanceTestWindow";
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, u"InstanceTestWindow", u"Game", WS_VISIBLE, 0, 0, 640, 480, nullptr,
                         nullptr, nullptr, nullptr);
}

// Runs `body` in a child process and returns its exit code (-1 when it did not exit).
template <typename Body>
int InChild(Body body) {
  pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Wait(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DeviceInstance : public ::testing::Test {
 protected:
  ~DeviceInstance() override { instance::ReleaseInstance(); }

  device_test::TempFolder runtime_;
  device_test::ScopedVariable runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.String().c_str()};
};

// A game held by another process, until the test lets it end.
class OtherGame {
 public:
  explicit OtherGame(const std::u16string& className) {
    if (pipe(ready_) != 0 || pipe(done_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready_[0]);
      close(done_[1]);
      // Asking twice is still this game: it holds the lock, there is no other.
      bool holds = instance::FindOtherInstance(className) == nullptr &&
                   instance::FindOtherInstance(className) == nullptr;
      char c = holds ? 'H' : 'P';
      if (write(ready_[1], &c, 1) != 1) _exit(2);
      if (read(done_[0], &c, 1) < 0) _exit(3);
      instance::ReleaseInstance();
      _exit(holds ? 0 : 1);
    }
    close(ready_[1]);
    close(done_[0]);
    char c = 0;
    holds_ = read(ready_[0], &c, 1) == 1 && c == 'H';
  }
  // Ends the other game and returns its exit code.
  int End() {
    close(done_[1]);
    close(ready_[0]);
    return Wait(pid_);
  }
  bool Holds() const { return holds_; }

 private:
  int ready_[2] = {-1, -1};
  int done_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool holds_ = false;
};

TEST_F(DeviceInstance, TheFirstStartHoldsTheLockAndLaterStartsGetAProxy) {
  const std::u16string names[] = {u"Dravik", u"A name / with \\ odd .. parts",
                                  std::u16string(300, u'x')};
  for (const std::u16string& name : names) {
    OtherGame other(name);
    ASSERT_TRUE(other.Holds());
    HWND proxy = instance::FindOtherInstance(name);
    EXPECT_NE(proxy, nullptr);
    EXPECT_TRUE(instance::IsProxyWindow(proxy));
    EXPECT_TRUE(
        instance::IsProxyWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(proxy) | 0x01)));
    EXPECT_EQ(instance::FindOtherInstance(name), proxy);  // one proxy for one game
    EXPECT_EQ(other.End(), 0);
    // Once that game has ended, the next start is the game.
    EXPECT_EQ(instance::FindOtherInstance(name), nullptr);
    instance::ReleaseInstance();
  }
  EXPECT_FALSE(instance::IsProxyWindow(nullptr));
  EXPECT_FALSE(instance::RaiseOtherInstance(nullptr));
}

TEST_F(DeviceInstance, TheLockDiesWithItsProcess) {
  // A game that crashed leaves its lock and socket files behind; neither keeps the next out.
  EXPECT_EQ(InChild([] { return instance::FindOtherInstance(u"Dravik") == nullptr ? 0 : 1; }), 0);
  HWND found = instance::FindOtherInstance(u"Dravik");
  EXPECT_EQ(found, nullptr);
}

TEST_F(DeviceInstance, AnExitWhileTheListenerRunsEndsWithItsOwnStatus) {
  // A library's fatal error handler (Xlib's, when the display goes) calls exit with the game
  // still running: the listener's thread must not abort the exit ("terminate called").
  EXPECT_EQ(InChild([] {
              if (instance::FindOtherInstance(u"Dravik") != nullptr) return 1;
              std::exit(7);
            }),
            7);
}

TEST_F(DeviceInstance, TwoStartsAtTheSameMomentRunExactlyOneGame) {
  for (int round = 0; round < 10; ++round) {
    std::u16string name = u"Race " + std::u16string(1, static_cast<char16_t>(u'A' + round));
    int go[2], result[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(result), 0);
    pid_t children[2];
    for (pid_t& child : children) {
      child = fork();
      if (child == 0) {
        close(go[1]);
        close(result[0]);
        HeadlessDevice device;
        if (CreateMainWindow() == nullptr) _exit(10);
        char start;
        if (read(go[0], &start, 1) != 0) _exit(11);  // both are let go at once: end of file
        // As the game starts: look for its class, and bring a running game forward.
        HWND other = FindWindowW(name.c_str(), nullptr);
        char role = other == nullptr ? 'H' : 'P';
        if (write(result[1], &role, 1) != 1) _exit(12);
        // The game's own idiom sets the low bit: bring up the owned pop-ups too.
        HWND withPopups = reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(other) | 0x01);
        if (other != nullptr) _exit(SetForegroundWindow(withPopups) ? 0 : 13);
        // The game that runs waits (bounded) until the other start's raise has reached it.
        auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (device.RaiseCount() == 0 && std::chrono::steady_clock::now() < giveUp) {
          device.PumpMessages();
          std::this_thread::sleep_for(1ms);
        }
        _exit(device.RaiseCount() == 1 ? 0 : 14);
      }
    }
    close(go[0]);
    close(result[1]);
    close(go[1]);  // the starting shot
    std::string roles;
    char role;
    while (read(result[0], &role, 1) == 1) roles.push_back(role);
    close(result[0]);
    EXPECT_EQ(Wait(children[0]), 0);
    EXPECT_EQ(Wait(children[1]), 0);
    std::sort(roles.begin(), roles.end());
    EXPECT_EQ(roles, "HP") << "round " << round;
  }
}

TEST_F(DeviceInstance, ARaiseRequestWaitsNoLongerThanAMomentForAGameThatNeverListens) {
  // The lock is held by a process that never opens the socket (a game hung while starting).
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t holder = fork();
  if (holder == 0) {
    close(ready[0]);
    close(done[1]);
    std::string lock = runtime_.String() + "/dravik-Dravik.lock";
    int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    char c = 'x';
    if (write(ready[1], &c, 1) != 1) _exit(2);
    if (read(done[0], &c, 1) < 0) _exit(3);
    _exit(0);
  }
  close(ready[1]);
  close(done[0]);
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  HWND proxy = instance::FindOtherInstance(u"Dravik");
  ASSERT_NE(proxy, nullptr);
  EXPECT_FALSE(instance::RaiseOtherInstance(proxy));  // gives up instead of hanging
  close(done[1]);
  EXPECT_EQ(Wait(holder), 0);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// XDG_RUNTIME_DIR in a folder that is not the user's alone (another user's, or one others may
// write to): a game of another user holding its lock there does not end this one at its start.
// The folder is passed over for the private fallback, as the fallback itself would be.
TEST_F(DeviceInstance, ARuntimeFolderThatIsNotTheUsersAloneIsPassedOver) {
  const std::string fallback = "/tmp/dravik-" + std::to_string(geteuid());
  const std::u16string name =
      u"Runtime folder test " + std::u16string(1, char16_t(u'A' + getpid() % 26));
  struct Case {
    const char* what;
    uid_t owner;
    mode_t mode;
  };
  std::vector<Case> cases = {{"open to others", geteuid(), 0757},
                             {"readable by the group", geteuid(), 0750}};
  // As root, the folder can be handed to another user (nobody); otherwise that case is left out.
  if (geteuid() == 0) cases.push_back({"another user's", 65534, 0700});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(chmod(runtime_.String().c_str(), 0700), 0);
    ASSERT_EQ(lchown(runtime_.String().c_str(), geteuid(), static_cast<gid_t>(-1)), 0);
    EXPECT_EQ(RuntimeFolder(), runtime_.String()) << "the user's own private folder is taken";
    // Another game holds its lock there (the other user's, here a child of this test).
    OtherGame other(name);
    ASSERT_TRUE(other.Holds());
    ASSERT_EQ(lchown(runtime_.String().c_str(), c.owner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chmod(runtime_.String().c_str(), c.mode), 0);
    EXPECT_EQ(RuntimeFolder(), fallback);
    EXPECT_EQ(instance::FindOtherInstance(name), nullptr) << "this game runs";
    instance::ReleaseInstance();
    ASSERT_EQ(lchown(runtime_.String().c_str(), geteuid(), static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chmod(runtime_.String().c_str(), 0700), 0);
    EXPECT_EQ(other.End(), 0);
  }
}

}  // namespace
}  // namespace platform
