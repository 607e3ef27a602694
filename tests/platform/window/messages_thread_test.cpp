// PostMessageW from other threads while the loop takes messages: every message arrives once,
// in the order each thread posted it, and a waiting loop is woken.
#include <atomic>
#include <thread>

#include "tests/platform/window/window_fixture.h"

namespace window_test {
namespace {

constexpr UINT kFromThread = WM_USER + 20;
constexpr int kThreads = 4;
constexpr int kEach = 2000;

TEST_F(WindowTest, MessagesPostedFromOtherThreadsArriveOnceAndInEachThreadsOrder) {
  HWND w = Top(0, 0, 50, 50);
  device.PumpMessages();
  std::atomic<int> posted{0};
  int taken = 0;
  // The loop waits until a thread has posted a message it has not taken yet: one posted after
  // the loop found the queue empty, which must have woken it.
  device.SetIdleHook([&] {
    while (posted.load() <= taken) std::this_thread::yield();
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // The queue is bounded: a full queue refuses, and the poster tries again.
        while (PostMessageW(w, kFromThread, static_cast<WPARAM>(t), i) == FALSE)
          std::this_thread::yield();
        posted.fetch_add(1);
      }
    });
  }
  std::vector<int> next(kThreads, 0);
  int outOfOrder = 0;
  MSG msg;
  while (taken < kThreads * kEach && GetMessageW(&msg, nullptr, 0, 0)) {
    if (msg.message != kFromThread) continue;
    const size_t thread = msg.wParam;
    if (thread >= static_cast<size_t>(kThreads)) break;
    if (msg.lParam != next[thread]) ++outOfOrder;
    next[thread] = static_cast<int>(msg.lParam) + 1;
    ++taken;
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(outOfOrder, 0);
  EXPECT_EQ(next, std::vector<int>(kThreads, kEach));
  EXPECT_EQ(PeekMessageW(&msg, nullptr, kFromThread, kFromThread, PM_REMOVE), FALSE)
      << "nothing arrived twice";
}

}  // namespace
}  // namespace window_test
