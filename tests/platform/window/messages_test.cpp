// The message queue: the order of posted messages, input, paints and timers; WM_QUIT; nested
// loops; close requests; the idle hook and the whole-program idle policy.
#include <thread>

#include "tests/platform/window/window_fixture.h"

namespace window_test {
namespace {

constexpr UINT kFirst = WM_USER + 5;
constexpr UINT kFromTap = WM_USER + 6;

TEST_F(WindowTest, TakesPostedThenInputThenPaintThenTimer) {
  HWND w = Top(0, 0, 100, 100);
  device.PumpMessages();
  log.clear();
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Posted during input handling: it still comes before the rest of the input.
    if (m == WM_LBUTTONDOWN) PostMessageW(h, kFromTap, 0, 0);
    return std::nullopt;
  };
  SetTimer(w, 7, 50, nullptr);
  device.Advance(50);
  InvalidateRect(w, nullptr, FALSE);
  device.Tap(10, 10);
  PostMessageW(w, kFirst, 0, 0);
  device.PumpMessages();
  EXPECT_EQ(
      Sequence({kFirst, WM_LBUTTONDOWN, kFromTap, WM_LBUTTONUP, WM_PAINT, WM_TIMER}, w),
      (std::vector<UINT>{kFirst, WM_LBUTTONDOWN, kFromTap, WM_LBUTTONUP, WM_PAINT, WM_TIMER}));
}

TEST_F(WindowTest, PostedMessagesComeFirstInFirstOut) {
  HWND a = Top(0, 0, 50, 50);
  HWND b = Top(60, 0, 50, 50);
  device.PumpMessages();
  log.clear();
  PostMessageW(b, WM_USER + 1, 1, 0);
  PostMessageW(a, WM_USER + 2, 2, 0);
  PostMessageW(b, WM_USER + 3, 3, 0);
  device.PumpMessages();
  EXPECT_EQ(Sequence({WM_USER + 1, WM_USER + 2, WM_USER + 3}),
            (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3}));
  EXPECT_EQ(PostMessageW(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234)), WM_USER, 0, 0),
            FALSE);
}

// The posted queue holds 10,000 messages: one more is refused (FALSE), from the loop's thread
// and from any other, until the loop has taken some; none of those taken was lost.
TEST_F(WindowTest, ThePostedQueueHoldsTenThousandMessages) {
  constexpr UINT kPosted = WM_USER + 7;
  HWND w = Top(0, 0, 50, 50);
  device.PumpMessages();
  log.clear();
  for (int i = 0; i < 10000; ++i) {
    ASSERT_EQ(PostMessageW(w, kPosted, static_cast<WPARAM>(i), 0), TRUE) << "message " << i;
  }
  EXPECT_EQ(PostMessageW(w, kPosted, 10000, 0), FALSE);
  EXPECT_EQ(PostMessageW(nullptr, kPosted, 10000, 0), FALSE) << "nor one for no window";
  BOOL fromAnotherThread = TRUE;
  std::thread([&] { fromAnotherThread = PostMessageW(w, kPosted, 10000, 0); }).join();
  EXPECT_EQ(fromAnotherThread, FALSE);

  MSG msg{};
  ASSERT_EQ(PeekMessageW(&msg, w, kPosted, kPosted, PM_REMOVE), TRUE);
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_EQ(PostMessageW(w, kPosted, 10001, 0), TRUE) << "a place was taken";
  EXPECT_EQ(PostMessageW(w, kPosted, 10002, 0), FALSE);
  device.PumpMessages();
  const std::vector<Recorded> taken = Of(kPosted, w);
  ASSERT_EQ(taken.size(), 10000u);
  for (size_t i = 0; i + 1 < taken.size(); ++i) {
    ASSERT_EQ(taken[i].wParam, i + 1) << "in the order posted";
  }
  EXPECT_EQ(taken.back().wParam, 10001u);
  EXPECT_EQ(PostMessageW(w, kPosted, 0, 0), TRUE) << "an empty queue takes messages again";
}

TEST_F(WindowTest, GetMessageReturnsZeroForQuitWithTheExitCode) {
  HWND w = Top(0, 0, 50, 50);
  PostMessageW(w, WM_USER, 0, 0);
  PostQuitMessage(16);
  MSG msg;
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_USER);
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 16u);
}

TEST_F(WindowTest, PeekWithoutRemovingLeavesTheMessageNext) {
  HWND w = Top(0, 0, 50, 50);
  device.PumpMessages();
  device.Tap(5, 5);
  MSG peeked;
  ASSERT_EQ(PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE), TRUE);
  MSG taken;
  ASSERT_EQ(GetMessageW(&taken, nullptr, 0, 0), TRUE);
  EXPECT_EQ(taken.message, WM_LBUTTONDOWN);
  EXPECT_EQ(peeked.message, taken.message);
  EXPECT_EQ(taken.hwnd, w);
}

TEST_F(WindowTest, NestedLoopKeepsTickingAndPaintingOtherWindows) {
  HWND board = Top(0, 0, 200, 200);
  HWND dialog = Top(50, 50, 100, 100);
  device.PumpMessages();
  log.clear();
  int ticks = 0;
  int nestedPaints = 0;
  bool nested = false;
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (h == dialog && m == WM_USER) {
      // A modal loop, as a dialog runs it, until it is told to end.
      nested = true;
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) && msg.message != WM_USER + 1) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      nested = false;
      return 0;
    }
    if (h == board && m == WM_TIMER) {
      if (++ticks == 4) {
        PostMessageW(dialog, WM_USER + 1, 0, 0);
      } else {
        InvalidateRect(board, nullptr, FALSE);
      }
    }
    if (h == board && m == WM_PAINT && nested) ++nestedPaints;
    return std::nullopt;
  };
  device.SetIdleHook([&] { device.Advance(50); });
  SetTimer(board, 1, 50, nullptr);
  PostMessageW(dialog, WM_USER, 0, 0);
  device.PumpMessages();
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(nestedPaints, 3);
  EXPECT_FALSE(nested);
}

TEST_F(WindowTest, ASecondCloseRequestWhileOneIsPendingOrHandledChangesNothing) {
  HWND main = Top(0, 0, 100, 100);
  ASSERT_EQ(platform::MainWindow(), main);
  int closes = 0;
  handler = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_CLOSE) return std::nullopt;
    ++closes;
    device.CloseRequest();  // arrives while this one is being handled
    return 0;               // the game chose not to close yet
  };
  device.CloseRequest();
  device.CloseRequest();  // while the first is pending
  device.PumpMessages();
  EXPECT_EQ(closes, 1);
  device.CloseRequest();  // once handled, a new request is a new close
  device.PumpMessages();
  EXPECT_EQ(closes, 2);
  EXPECT_TRUE(IsWindow(main));
}

TEST_F(WindowTest, CloseRequestClosesTheMainWindowByDefault) {
  HWND main = Top(0, 0, 100, 100);
  device.CloseRequest();
  device.PumpMessages();
  EXPECT_FALSE(IsWindow(main));
  EXPECT_EQ(platform::MainWindow(), nullptr);
}

TEST_F(WindowTest, RaiseRequestBringsTheMainWindowForward) {
  HWND main = Top(0, 0, 100, 100);
  HWND other = Top(10, 10, 50, 50);
  ASSERT_EQ(GetForegroundWindow(), other);
  device.RaiseRequest();
  device.PumpMessages();
  EXPECT_EQ(GetForegroundWindow(), main);
  EXPECT_EQ(GetWindow(main, GW_HWNDFIRST), main);
  EXPECT_EQ(device.RaiseCount(), 1);
}

TEST_F(WindowTest, IdleHookThatDoesNothingFailsLoudly) {
  Top(0, 0, 50, 50);
  device.PumpMessages();
  device.SetIdleHook([] {});
  EXPECT_DEATH(
      {
        MSG msg;
        GetMessageW(&msg, nullptr, 0, 0);
      },
      "wait for ever");
}

// A whole program on the headless device with no test hook: its timers run, then the device
// asks it to close and it ends in its own orderly way.
TEST_F(WindowTest, WithoutAHookTheProgramRunsItsTimersThenIsClosed) {
  HWND main = Top(0, 0, 100, 100);
  int ticks = 0;
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_TIMER && ++ticks == 5) KillTimer(h, 1);
    if (m == WM_DESTROY && h == main) PostQuitMessage(3);
    return std::nullopt;
  };
  SetTimer(main, 1, 50, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(device.Now(), 250u);
  EXPECT_FALSE(IsWindow(main));
}

// A program whose timers would run for ever, with nothing else happening, runs them for a
// minute of virtual time; then the device asks it to close as it does when nothing is left.
TEST_F(WindowTest, WithoutAHookTimersAloneRunForAMinuteThenTheProgramIsClosed) {
  HWND main = Top(0, 0, 100, 100);
  int ticks = 0;
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_TIMER) ++ticks;
    if (m == WM_DESTROY && h == main) PostQuitMessage(4);
    return std::nullopt;
  };
  SetTimer(main, 1, 1000, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  EXPECT_EQ(msg.wParam, 4u);
  EXPECT_EQ(device.Now(), 60000u);
  EXPECT_EQ(ticks, 60);
  EXPECT_FALSE(IsWindow(main));
}

TEST_F(WindowTest, SendIsDirectAndSynchronous) {
  HWND w = Top(0, 0, 50, 50);
  handler = [&](HWND, UINT m, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER) return static_cast<LRESULT>(wParam * 2);
    return std::nullopt;
  };
  EXPECT_EQ(SendMessageW(w, WM_USER, 21, 0), 42);
  EXPECT_EQ(SendMessageW(nullptr, WM_USER, 21, 0), 0);
}

}  // namespace
}  // namespace window_test
