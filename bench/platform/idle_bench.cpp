// The processor time and wake-ups of an idle game's SDL window: ten seconds of GetMessageW with
// one window shown and no timer, measured with getrusage (all threads, user and system time,
// voluntary context switches) from a thread of the benchmark's own, less its own switch.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/device_control.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace {

constexpr auto kIdleFor = std::chrono::seconds(10);
// The window is shown and its first frames presented before the measured period begins.
constexpr UINT kSettleMs = 1000;
constexpr UINT_PTR kSettleTimer = 1;
// The closer thread waits this long before its first reading, so that the window's loop is
// asleep again after handling the settling tick.
constexpr auto kCloserSettle = std::chrono::milliseconds(100);

// Read by the closer thread at both ends of the idle period: the whole process, and the
// closer itself (its own sleep is one voluntary switch, which is not the window's).
rusage before{};
rusage after{};
rusage closerBefore{};
rusage closerAfter{};
std::thread closer;

LRESULT IdleWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC hdc = BeginPaint(hwnd, &paint);
      PatBlt(hdc, 0, 0, 640, 480, WHITENESS);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_TIMER:
      // Settled: from here on the window has nothing to do but wait, with no timer left.
      KillTimer(hwnd, kSettleTimer);
      // The desktop's close request ends the idle period, from another (sleeping) thread.
      // Both readings are taken there while the window waits, so neither the start of the
      // thread nor the closing of the window is counted (as tools/measure reads /proc).
      closer = std::thread([] {
        std::this_thread::sleep_for(kCloserSettle);
        getrusage(RUSAGE_THREAD, &closerBefore);
        getrusage(RUSAGE_SELF, &before);
        std::this_thread::sleep_for(kIdleFor);
        getrusage(RUSAGE_SELF, &after);
        getrusage(RUSAGE_THREAD, &closerAfter);
        platform::DeliverInput(platform::InputEvent{platform::InputKind::CloseRequest});
      });
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

double ProcessorMilliseconds(const rusage& usage) {
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void BM_IdleSdlWindow(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (auto _ : state) {
    platform::ScreenConfig config;
    std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend(config);
    if (!backend) {
      state.SkipWithError("SDL could not open a window: run under xvfb-run");
      return;
    }
    platform::StartDevice(std::move(backend), config);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = IdleWindowProc;
    windowClass.lpszClassName = u"IdleBench";
    RegisterClassW(&windowClass);
    HWND main = CreateWindowExW(0, u"IdleBench", u"Idle", WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                nullptr, nullptr, nullptr);
    UpdateWindow(main);
    SetTimer(main, kSettleTimer, kSettleMs, nullptr);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    closer.join();
    platform::StopDevice();

    state.counters["cpu_ms"] = ProcessorMilliseconds(after) - ProcessorMilliseconds(before);
    // Voluntary switches only: a thread that went to sleep again had been woken. Involuntary
    // ones are other programs taking the processor from a running thread (a loaded machine).
    state.counters["wakeups"] = static_cast<double>((after.ru_nvcsw - before.ru_nvcsw) -
                                                    (closerAfter.ru_nvcsw - closerBefore.ru_nvcsw));
  }
}
BENCHMARK(BM_IdleSdlWindow)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
