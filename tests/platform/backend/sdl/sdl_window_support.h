// What the tests of one real SDL window share: the device started on it with its frames
// captured, what a command printed, a filled rectangle, the message loop run until a condition,
// the captured frame compared with the drawing (at a whole zoom or smoothed), and the messages a
// window received.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/sdl/desktop_geometry.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/device_control.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "tests/support/sdl_test_hooks.h"

namespace platform::sdl_test {

// One message a window procedure kept.
struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Received&) const = default;
};

// What a command printed on standard output (the tests ask the X tools about the window).
inline std::string OutputOf(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  pclose(pipe);
  return output;
}

// Fills the rectangle with a solid colour.
inline void Fill(HDC hdc, int left, int top, int right, int bottom, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT rect{left, top, right, bottom};
  FillRect(hdc, &rect, brush);
  DeleteObject(brush);
}

// Starts the device on a new SDL window for `config` (no sound), each presented frame copied
// into `frame` and counted in `frames`; a fatal failure when SDL opens no window.
inline void StartSdlDevice(const ScreenConfig& config, Surface* frame, int* frames) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<Backend> backend = CreateSdlBackend(config);
  ASSERT_NE(backend, nullptr) << "SDL could not open a window: is an X server (Xvfb) running?";
  ASSERT_TRUE(CaptureSdlFrames(*backend, frame, frames));
  ASSERT_TRUE(StartDevice(std::move(backend), config));
}

// Runs the message loop until `done` or `patience` passed; a timer on `hwnd` keeps GetMessageW
// from sleeping for longer than a moment.
template <typename Done>
void PumpUntil(HWND hwnd, Done done,
               std::chrono::milliseconds patience = std::chrono::seconds(10)) {
  SetTimer(hwnd, 1, 10, nullptr);
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  MSG msg;
  while (!done() && std::chrono::steady_clock::now() < giveUp && GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  KillTimer(hwnd, 1);
}

// Queues the desktop's events and runs the loop until `received` holds `count` messages.
inline void SendSdlEvents(HWND hwnd, const std::vector<InputEvent>& events,
                          const std::vector<Received>& received, size_t count) {
  for (const InputEvent& event : events) ASSERT_TRUE(PushSdlEvent(*CurrentBackend(), event));
  PumpUntil(hwnd, [&] { return received.size() >= count; });
}

// Expects the captured frame to be `width` x `height` with each pixel `expected(x, y)`, its
// alpha aside; names the first five wrong pixels.
template <typename Expected>
void ExpectFrame(const Surface& frame, int width, int height, Expected expected) {
  ASSERT_EQ(frame.width, width);
  ASSERT_EQ(frame.height, height);
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t shown = frame.Row(y)[x] | 0xFF000000u;
      const uint32_t wanted = expected(x, y);
      if (shown != wanted && wrong++ < 5) {
        ADD_FAILURE() << "desktop pixel " << x << "," << y << " is " << std::hex << shown
                      << ", not " << wanted;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Expects the captured frame to show a screenWidth x screenHeight screen (each pixel
// `expected(x, y)`) at `placement`, the rest `border`: every desktop pixel shows exactly the
// colour of the device pixel the pen maps it to, except where one of its eight neighbours maps
// to another colour (there the last, smoothed step may blend the two); names the first five
// wrong pixels.
template <typename Expected>
void ExpectSharpFrame(const Surface& frame, const ScreenPlacement& placement, int screenWidth,
                      int screenHeight, Expected expected, uint32_t border) {
  ASSERT_EQ(frame.width, placement.areaWidth);
  ASSERT_EQ(frame.height, placement.areaHeight);
  auto shownColour = [&](int x, int y) {
    if (!IsOnScreen(x, y, placement, screenWidth, screenHeight)) return border;
    const DevicePoint point = PenFromDesktop(x, y, placement, screenWidth, screenHeight);
    return expected(point.x, point.y);
  };
  int wrong = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const uint32_t wanted = shownColour(x, y);
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) edge = edge || shownColour(x + dx, y + dy) != wanted;
      }
      const uint32_t shown = frame.Row(y)[x] | 0xFF000000u;
      if (!edge && shown != wanted && wrong++ < 5) {
        ADD_FAILURE() << "desktop pixel " << x << "," << y << " is " << std::hex << shown
                      << ", not " << wanted;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace platform::sdl_test
