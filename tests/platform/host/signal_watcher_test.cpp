// SIGTERM, SIGINT and SIGHUP become WM_CLOSE to the main window, the game's orderly exit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/backend/headless/headless.h"
#include "platform/host/signal_watcher.h"
#include "platform/window.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

int closes = 0;

LRESULT CountingWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    ++closes;
    return 0;  // the test's game stays open, to be asked again
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Installed before the device starts: the signals are blocked in this (the only) thread, so
// every thread started later has them blocked too and the watcher alone takes them.
struct Watcher {
  Watcher() { InstallSignalWatcher(); }
  ~Watcher() { RemoveSignalWatcher(); }
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;
};

class DeviceSignals : public ::testing::TestWithParam<int> {
 protected:
  // Pumps the device until the main window has seen `count` WM_CLOSE, for ten seconds at most.
  void PumpUntilCloses(int count) {
    auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (closes < count && std::chrono::steady_clock::now() < giveUp) {
      device_.PumpMessages();
      std::this_thread::sleep_for(1ms);
    }
  }

  Watcher watcher_;
  HeadlessDevice device_;
};

TEST_P(DeviceSignals, ASignalBecomesWmCloseToTheMainWindow) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = CountingWindowProc;
  windowClass.lpszClassName = u"SignalTestWindow";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  HWND main = CreateWindowExW(0, u"SignalTestWindow", u"Game", WS_VISIBLE, 0, 0, 640, 480, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  closes = 0;

  ASSERT_EQ(kill(getpid(), GetParam()), 0);  // to the process, as a desktop or terminal sends it
  PumpUntilCloses(1);
  EXPECT_EQ(closes, 1);
  // The process is still alive and the next signal asks again.
  ASSERT_EQ(kill(getpid(), GetParam()), 0);
  PumpUntilCloses(2);
  EXPECT_EQ(closes, 2);
}

INSTANTIATE_TEST_SUITE_P(Each, DeviceSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

int closeEntered = -1;  // the child's pipe: written when its WM_CLOSE handler starts

// A game whose WM_CLOSE opens a question nobody answers: a loop that never returns.
LRESULT QuestionWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    if (write(closeEntered, "Q", 1) != 1) _exit(5);
    for (int i = 0; i < 20000; ++i) std::this_thread::sleep_for(1ms);
    _exit(7);  // never asked to end
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Ctrl+C while the question of the first Ctrl+C is up, once that one has had its moment (here
// none at all), ends the game with the signal's own default action.
TEST(DeviceSignalsUnanswered, ASecondSignalWhileTheFirstIsUnansweredEndsTheProgram) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(ready[0]);
      closeEntered = ready[1];
      InstallSignalWatcher(0);
      HeadlessDevice device;
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = QuestionWindowProc;
      windowClass.lpszClassName = u"QuestionWindow";
      RegisterClassW(&windowClass);
      if (CreateWindowExW(0, u"QuestionWindow", u"Game", WS_VISIBLE, 0, 0, 640, 480, nullptr,
                          nullptr, nullptr, nullptr) == nullptr)
        _exit(4);
      if (write(ready[1], "R", 1) != 1) _exit(5);
      for (int i = 0; i < 20000; ++i) {
        device.PumpMessages();
        std::this_thread::sleep_for(1ms);
      }
      _exit(6);  // the first signal never came through
    }
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'R');
    ASSERT_EQ(kill(child, signal), 0);
    ASSERT_EQ(read(ready[0], &c, 1), 1);  // the question is up
    EXPECT_EQ(c, 'Q');
    ASSERT_EQ(kill(child, signal), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    EXPECT_TRUE(WIFSIGNALED(status))
        << "exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal);
    }
  }
}

TEST(DeviceSignalWatcher, AnExitWhileItWatchesEndsWithItsOwnStatus) {
  // A library's fatal error handler (Xlib's, when the display goes) calls exit with the game
  // still running: the watcher's thread must not abort the exit ("terminate called").
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstallSignalWatcher();
    std::exit(7);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
}  // namespace platform
