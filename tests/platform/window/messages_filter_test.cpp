// Taking messages with a window and a message range: what a filtered call takes, what it leaves
// queued in its order, WM_QUIT, and the drain idiom that drops the taps of an animation.
#include <algorithm>
#include <utility>

#include "tests/platform/window/window_fixture.h"

namespace window_test {
namespace {

using Taken = std::vector<std::pair<HWND, UINT>>;

constexpr UINT kA = WM_USER + 1;
constexpr UINT kB = WM_USER + 2;
constexpr UINT kC = WM_USER + 3;
constexpr UINT kD = WM_USER + 4;

// A board with a child, another window, and a queue holding posted messages for each of them
// and for no window, a tap and a key press on the board, its paint and a due tick of the other.
class FilterTest : public WindowTest {
 protected:
  FilterTest() {
    board = Top(0, 0, 100, 100);
    child = Child(board, 10, 10, 20, 20, 1);
    other = Top(200, 0, 50, 50);
    SetForegroundWindow(board);
    SetFocus(board);
    device.PumpMessages();
    log.clear();
  }

  void FillQueue() {
    PostMessageW(board, kA, 0, 0);
    PostMessageW(child, kB, 0, 0);
    PostMessageW(other, kC, 0, 0);
    PostMessageW(nullptr, kD, 0, 0);
    device.Tap(50, 50);
    device.PressKey('X');
    InvalidateRect(board, nullptr, FALSE);
    SetTimer(other, 1, 10, nullptr);
    device.Advance(10);
  }

  // Takes and dispatches messages while the filter gives one (a bounded number of them).
  Taken TakeAll(HWND hwnd, UINT first, UINT last) {
    Taken taken;
    MSG msg;
    while (taken.size() < 50 && PeekMessageW(&msg, hwnd, first, last, PM_REMOVE)) {
      taken.emplace_back(msg.hwnd, msg.message);
      DispatchMessageW(&msg);
    }
    return taken;
  }

  HWND board = nullptr;
  HWND child = nullptr;
  HWND other = nullptr;
};

TEST_F(FilterTest, AFilteredCallTakesOnlyItsWindowAndRangeAndLeavesTheRestInOrder) {
  struct Case {
    const char* what;
    bool byWindow;  // the board as the window filter, or any window
    UINT first;
    UINT last;
    std::vector<UINT> taken;
  };
  const std::vector<UINT> all{kA,           kB,         kC,       kD,       WM_LBUTTONDOWN,
                              WM_LBUTTONUP, WM_KEYDOWN, WM_KEYUP, WM_PAINT, WM_TIMER};
  const Case cases[] = {
      {"everything", false, 0, 0, all},
      {"the board and its child",
       true,
       0,
       0,
       {kA, kB, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_KEYUP, WM_PAINT}},
      {"the pen", false, WM_LBUTTONDOWN, WM_LBUTTONUP, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
      {"the pen on the board", true, WM_LBUTTONDOWN, WM_LBUTTONUP, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
      {"keys", false, WM_KEYDOWN, WM_KEYUP, {WM_KEYDOWN, WM_KEYUP}},
      {"posted, first and last included", false, kB, kD, {kB, kC, kD}},
      {"one posted message", false, kC, kC, {kC}},
      {"paint to tick, keys between",
       false,
       WM_PAINT,
       WM_TIMER,
       {WM_KEYDOWN, WM_KEYUP, WM_PAINT, WM_TIMER}},
      {"ticks only", false, WM_TIMER, WM_TIMER, {WM_TIMER}},
      {"ticks of the board", true, WM_TIMER, WM_TIMER, {}},
  };
  for (const Case& c : cases) {
    FillQueue();
    Taken taken = TakeAll(c.byWindow ? board : nullptr, c.first, c.last);
    std::vector<UINT> kinds;
    for (const auto& t : taken) {
      kinds.push_back(t.second);
      if (c.byWindow) {
        EXPECT_TRUE(t.first == board || t.first == child) << c.what;
      }
    }
    EXPECT_EQ(kinds, c.taken) << c.what;
    // What the filter left comes next, in the order it was queued.
    std::vector<UINT> rest;
    for (UINT m : all) {
      if (std::find(c.taken.begin(), c.taken.end(), m) == c.taken.end()) rest.push_back(m);
    }
    kinds.clear();
    for (const auto& t : TakeAll(nullptr, 0, 0)) kinds.push_back(t.second);
    EXPECT_EQ(kinds, rest) << c.what;
    KillTimer(other, 1);
  }
}

TEST_F(FilterTest, PeekingWithoutRemovingLeavesTheMessageInItsPlace) {
  FillQueue();
  const std::pair<UINT, UINT> ranges[] = {
      {kC, kC}, {WM_LBUTTONUP, WM_LBUTTONUP}, {WM_TIMER, WM_TIMER}, {WM_PAINT, WM_PAINT}};
  for (const auto& range : ranges) {
    MSG msg;
    ASSERT_EQ(PeekMessageW(&msg, nullptr, range.first, range.second, PM_NOREMOVE), TRUE);
    EXPECT_EQ(msg.message, range.first);
  }
  std::vector<UINT> kinds;
  for (const auto& t : TakeAll(nullptr, 0, 0)) kinds.push_back(t.second);
  EXPECT_EQ(kinds, (std::vector<UINT>{kA, kB, kC, kD, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN,
                                      WM_KEYUP, WM_PAINT, WM_TIMER}));
}

// The drain idiom run during an animation drops the taps and nothing else: it ends, the posted
// message and WM_QUIT stay, and so does the paint it may not validate.
TEST_F(FilterTest, DrainingTheTapsOfAWindowDropsNothingElse) {
  PostMessageW(board, kA, 0, 0);
  device.Tap(50, 50);
  device.Tap(60, 60);
  InvalidateRect(board, nullptr, FALSE);
  PostQuitMessage(7);
  MSG msg;
  int drained = 0;
  while (drained < 50 && PeekMessageW(&msg, board, WM_LBUTTONDOWN, WM_LBUTTONUP, PM_REMOVE))
    ++drained;
  EXPECT_EQ(drained, 4);
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, kA);
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.wParam, 7u);
  ASSERT_EQ(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE), TRUE);
  EXPECT_EQ(msg.message, WM_PAINT);
}

TEST_F(FilterTest, QuitComesWhateverTheRangeButNeverBeforeAPostedMessageNorTwice) {
  PostMessageW(other, kC, 0, 0);
  PostQuitMessage(3);
  MSG msg;
  // A message posted before it is still queued: the quit waits behind it.
  EXPECT_EQ(PeekMessageW(&msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONUP, PM_REMOVE), FALSE);
  ASSERT_EQ(PeekMessageW(&msg, nullptr, kC, kC, PM_REMOVE), TRUE);
  // A window filter takes messages of that window only: the quit belongs to none.
  EXPECT_EQ(PeekMessageW(&msg, board, 0, 0, PM_REMOVE), FALSE);
  ASSERT_EQ(PeekMessageW(&msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONUP, PM_NOREMOVE), TRUE);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(GetMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYUP), FALSE);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE), FALSE) << "taken once";
}

TEST_F(FilterTest, GetMessageWaitsForAMessageOfItsRangeWhileOthersAreDue) {
  SetTimer(other, 1, 10, nullptr);
  device.Advance(10);
  PostMessageW(board, kA, 0, 0);
  int waits = 0;
  device.SetIdleHook([&] {
    if (++waits == 1) PostMessageW(board, kB, 0, 0);
  });
  MSG msg;
  ASSERT_EQ(GetMessageW(&msg, board, kB, kB), TRUE);
  EXPECT_EQ(msg.message, kB);
  EXPECT_EQ(waits, 1);
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, kA);
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_TIMER);
  const HWND gone = Top(0, 0, 10, 10);
  DestroyWindow(gone);
  EXPECT_EQ(GetMessageW(&msg, gone, 0, 0), -1) << "a window that is gone is an error";
  EXPECT_EQ(PeekMessageW(&msg, gone, 0, 0, PM_REMOVE), FALSE);
}

}  // namespace
}  // namespace window_test
