// Xlib's errors under the SDL window (under Xvfb): a request the X server refuses, about a
// window that has gone, is said once and the device goes on showing frames, where Xlib's own
// handler ended the program unsaved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "tests/platform/backend/sdl/sdl_window_support.h"

namespace platform {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

LRESULT BlueWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  sdl_test::Fill(hdc, 0, 0, kWidth, kHeight, RGB(0, 0, 255));
  EndPaint(hwnd, &paint);
  return 0;
}

// What the child process of the test does: starts the device on an SDL window, has the X server
// refuse three requests about a window that is gone, then draws and presents a frame. Exits 0
// when all of that came back and the error was said exactly once (what was said goes to
// standard error for the test to read), else with a status naming the step that failed.
[[noreturn]] void RefusedRequestsThenAFrame() {
  // A watchdog, not a measure: a program that Xlib's handler sent into exit can hang there
  // (SDL's teardown waits for the server inside the failed request), so the child ends then.
  alarm(60);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ScreenConfig config;
  config.screenWidth = kWidth;
  config.screenHeight = kHeight;
  config.zoom = 2;
  Surface frame;
  int frames = 0;
  std::unique_ptr<Backend> backend = CreateSdlBackend(config);
  if (backend == nullptr || !CaptureSdlFrames(*backend, &frame, &frames)) std::_Exit(10);
  if (!StartDevice(std::move(backend), config)) std::_Exit(11);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = BlueWindowProc;
  windowClass.lpszClassName = u"SdlXErrorWindow";
  RegisterClassW(&windowClass);
  HWND hwnd = CreateWindowExW(0, u"SdlXErrorWindow", u"Dravik", WS_VISIBLE, 0, 0, kWidth, kHeight,
                              nullptr, nullptr, nullptr, nullptr);
  if (hwnd == nullptr) std::_Exit(12);
  UpdateWindow(hwnd);
  sdl_test::PumpUntil(hwnd, [&] { return frames >= 1; });
  const int before = frames;

  testing::internal::CaptureStderr();
  for (int request = 0; request < 3; ++request) {
    if (!AskSdlDisplayOfAWindowGone(*CurrentBackend())) std::_Exit(13);
  }
  // Play goes on: a new drawing reaches the desktop window.
  HDC dc = GetDC(hwnd);
  sdl_test::Fill(dc, 0, 0, kWidth, kHeight, RGB(255, 0, 0));
  ReleaseDC(hwnd, dc);
  sdl_test::PumpUntil(hwnd, [&] { return frames > before; });
  const std::string said = testing::internal::GetCapturedStderr();
  std::fputs(said.c_str(), stderr);
  std::fflush(stderr);
  if (frames <= before) std::_Exit(14);
  size_t times = 0;
  for (size_t at = said.find("refused a request"); at != std::string::npos;
       at = said.find("refused a request", at + 1)) {
    ++times;
  }
  if (times != 1) std::_Exit(15);
  DestroyWindow(hwnd);
  StopDevice();
  std::_Exit(0);
}

TEST(DeviceSdlXErrors, ARefusedRequestIsSaidOnceAndPlayGoesOn) {
  // The child starts SDL's threads: it runs the test program afresh rather than fork this one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RefusedRequestsThenAFrame(), ::testing::ExitedWithCode(0),
              "dravik: the display refused a request \\(BadWindow.*X_TranslateCoords.*"
              "the game goes on");
}

}  // namespace
}  // namespace platform
