// Timers: ticks on schedule, restarts, kills inside the handler, late ticks without bursts.
#include "tests/platform/window/window_fixture.h"

namespace window_test {
namespace {

// Runs timers against the device's own clock and compares the exact times at which they fire. The
// fixture's handler stores the id and time of each WM_TIMER in ticks, then calls onTick, through
// which a test can act inside the handler. Timers with a procedure go through TimerProcedure
// instead and fill procedureCalls. RunFor delivers ticks as time passes, while Advance moves the
// clock alone and leaves delivery to a later pump.
class TimerTest : public WindowTest {
 protected:
  TimerTest() {
    window = Top(0, 0, 50, 50);
    device.PumpMessages();
    handler = [this](HWND h, UINT m, WPARAM id, LPARAM) -> std::optional<LRESULT> {
      if (m != WM_TIMER) return std::nullopt;
      // Stored before onTick runs, so a handler that moves the clock does not alter its own tick's
      // time.
      ticks.emplace_back(static_cast<UINT_PTR>(id), device.Now());
      if (onTick) onTick(h, id);
      return 0;
    };
  }
  std::vector<uint64_t> TimesOf(UINT_PTR id) const {
    std::vector<uint64_t> out;
    for (const auto& [tid, at] : ticks) {
      if (tid == id) out.push_back(at);
    }
    return out;
  }
  struct ProcedureCall {
    HWND hwnd;
    UINT_PTR id;
    DWORD time;
  };
  HWND window = nullptr;
  std::vector<std::pair<UINT_PTR, uint64_t>> ticks;
  std::function<void(HWND, WPARAM)> onTick;

 public:
  // Public because TimerProcedure, a free function, appends to it.
  std::vector<ProcedureCall> procedureCalls;
};

TEST_F(TimerTest, TicksKeepTheirIntervalAndDueTimersFireInOrder) {
  SetTimer(window, 1, 50, nullptr);
  SetTimer(window, 2, 75, nullptr);
  device.RunFor(150);
  std::vector<UINT_PTR> order;
  for (const auto& t : ticks) order.push_back(t.first);
  // Timer 1 fires at 50, 100 and 150, timer 2 at 75 and 150.
  EXPECT_EQ(order, (std::vector<UINT_PTR>{1, 2, 1, 1, 2}))
      << "at 150 both are due: the older first";
  ticks.clear();
  device.RunFor(850);
  const std::vector<uint64_t> times = TimesOf(1);
  // From 200 to 1000 in steps of 50.
  ASSERT_EQ(times.size(), 17u) << "20 ticks a second at 50 ms";
  EXPECT_EQ(times[16], 1000u);
}

TEST_F(TimerTest, SettingARunningTimerRestartsItWithTheNewInterval) {
  EXPECT_EQ(SetTimer(window, 1, 100, nullptr), 1u);
  device.RunFor(60);
  EXPECT_EQ(SetTimer(window, 1, 50, nullptr), 1u);
  device.RunFor(100);
  // The restart at 60 drops the tick due at 100; the new interval counts from there, 60 + 50 =
  // 110, then 160.
  EXPECT_EQ(TimesOf(1), (std::vector<uint64_t>{110, 160}));
}

TEST_F(TimerTest, KillingATimerInsideItsOwnHandlerStopsIt) {
  onTick = [](HWND h, WPARAM id) { EXPECT_EQ(KillTimer(h, id), TRUE); };
  SetTimer(window, 2, 75, nullptr);
  device.RunFor(1000);
  EXPECT_EQ(TimesOf(2), (std::vector<uint64_t>{75}));
  EXPECT_EQ(KillTimer(window, 2), FALSE);
}

TEST_F(TimerTest, ALateTimerTicksOnceNotInABurst) {
  SetTimer(window, 1, 50, nullptr);
  device.Advance(250);  // five intervals at once
  device.PumpMessages();
  EXPECT_EQ(TimesOf(1), (std::vector<uint64_t>{250}));
  device.RunFor(100);
  EXPECT_EQ(TimesOf(1), (std::vector<uint64_t>{250, 300, 350}))
      << "the schedule starts again from now";
}

TEST_F(TimerTest, ASlowHandlerGetsTheNextTickLate) {
  bool first = true;
  onTick = [&](HWND, WPARAM) {
    if (first) device.Advance(120);  // the handler takes 120 ms
    first = false;
  };
  SetTimer(window, 1, 50, nullptr);
  device.RunFor(300);
  // The tick at 50 holds the loop until 170, past the one due at 100. That one comes at 170 and
  // the next are counted from it; 320 would lie beyond the 300 ms run.
  EXPECT_EQ(TimesOf(1), (std::vector<uint64_t>{50, 170, 220, 270}));
}

TEST_F(TimerTest, IntervalZeroRunsAtTheShortestInterval) {
  SetTimer(window, 1, 0, nullptr);
  device.RunFor(30);
  // An interval of 0 is raised to 10 ms.
  EXPECT_EQ(TimesOf(1), (std::vector<uint64_t>{10, 20, 30}));
}

// A timer procedure carries no user data, so the running test is reached through this pointer. It
// must be set before a tick can arrive.
TimerTest* procedureTest = nullptr;
void TimerProcedure(HWND hwnd, UINT message, UINT_PTR id, DWORD time) {
  EXPECT_EQ(message, WM_TIMER);
  procedureTest->procedureCalls.push_back({hwnd, id, time});
}

TEST_F(TimerTest, ATimerWithAProcedureCallsIt) {
  procedureTest = this;
  SetTimer(window, 4, 20, &TimerProcedure);
  device.RunFor(40);
  ASSERT_EQ(procedureCalls.size(), 2u);
  EXPECT_EQ(procedureCalls[0].hwnd, window);
  EXPECT_EQ(procedureCalls[0].id, 4u);
  EXPECT_EQ(procedureCalls[1].time, 40u);
  EXPECT_TRUE(ticks.empty()) << "the window procedure does not see them";
  procedureTest = nullptr;
}

TEST_F(TimerTest, AWindowlessTimerIsRestartedByItsReturnedId) {
  procedureTest = this;
  const UINT_PTR id = SetTimer(nullptr, 0, 100, &TimerProcedure);
  ASSERT_NE(id, 0u);
  device.RunFor(50);
  EXPECT_EQ(SetTimer(nullptr, id, 100, &TimerProcedure), id) << "the same timer, restarted";
  device.RunFor(950);
  // The restart at 50 puts the ticks at 150, 250 and so on to 950; the next, at 1050, is past the
  // end at 1000.
  ASSERT_EQ(procedureCalls.size(), 9u) << "one timer ticking every 100 ms from 50";
  EXPECT_EQ(procedureCalls.front().time, 150u);
  const UINT_PTR other = SetTimer(nullptr, 5, 100, &TimerProcedure);
  EXPECT_NE(other, 5u) << "an id that names no timer is ignored";
  EXPECT_NE(other, id);
  // Both are killed before procedureTest is cleared, since a later tick would go through a null
  // pointer.
  EXPECT_EQ(KillTimer(nullptr, id), TRUE);
  EXPECT_EQ(KillTimer(nullptr, other), TRUE);
  procedureTest = nullptr;
}

TEST_F(TimerTest, DestroyingTheWindowKillsItsTimers) {
  SetTimer(window, 1, 50, nullptr);
  DestroyWindow(window);
  device.RunFor(200);
  EXPECT_TRUE(ticks.empty());
}

}  // namespace
}  // namespace window_test
