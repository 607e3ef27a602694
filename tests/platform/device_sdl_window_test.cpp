// One real SDL window (under Xvfb): what the window API draws is what the desktop window shows,
// each device pixel as a zoom x zoom block, presented only when something changed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/device/sdl_backend.h"
#include "platform/device_control.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr int kZoom = 2;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

bool greenDot = true;

// Left half red, right half blue, a green dot at (5, 7) and a white one in the last corner.
uint32_t Expected(int x, int y) {
  if (greenDot && x == 5 && y == 7) return PixelFromColour(kGreen);
  if (x == kWidth - 1 && y == kHeight - 1) return PixelFromColour(kWhite);
  return PixelFromColour(x < kWidth / 2 ? kRed : kBlue);
}

void Fill(HDC hdc, int left, int top, int right, int bottom, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT rect{left, top, right, bottom};
  FillRect(hdc, &rect, brush);
  DeleteObject(brush);
}

LRESULT PaintingWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  Fill(hdc, 0, 0, kWidth / 2, kHeight, kRed);
  Fill(hdc, kWidth / 2, 0, kWidth, kHeight, kBlue);
  if (greenDot) Fill(hdc, 5, 7, 6, 8, kGreen);
  Fill(hdc, kWidth - 1, kHeight - 1, kWidth, kHeight, kWhite);
  EndPaint(hwnd, &paint);
  return 0;
}

class DeviceSdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    DeviceConfig config;
    config.screenWidth = kWidth;
    config.screenHeight = kHeight;
    config.bitsPerPixel = 24;  // shown as drawn, no reduction of colours
    config.zoom = kZoom;
    std::unique_ptr<Backend> backend = CreateSdlBackend(config);
    ASSERT_NE(backend, nullptr) << "SDL could not open a window: is an X server (Xvfb) running?";
    EXPECT_EQ(SdlZoom(*backend), kZoom);
    ASSERT_TRUE(CaptureSdlFrames(*backend, &frame_, &frames_));
    ASSERT_TRUE(StartDevice(std::move(backend), config));
  }
  void TearDown() override { StopDevice(); }

  // Runs the message loop until a new frame was presented or two seconds passed; a timer
  // keeps GetMessageW from sleeping for longer than a moment.
  void PumpUntilFrame(HWND hwnd, int count) {
    SetTimer(hwnd, 1, 10, nullptr);
    auto giveUp = std::chrono::steady_clock::now() + 2s;
    MSG msg;
    while (frames_ < count && std::chrono::steady_clock::now() < giveUp &&
           GetMessageW(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    KillTimer(hwnd, 1);
  }

  void ExpectFrameShowsTheDrawing() {
    ASSERT_EQ(frame_.width, kWidth * kZoom);
    ASSERT_EQ(frame_.height, kHeight * kZoom);
    int wrong = 0;
    for (int y = 0; y < frame_.height; ++y) {
      for (int x = 0; x < frame_.width; ++x) {
        uint32_t shown = frame_.Row(y)[x] | 0xFF000000u;
        uint32_t expected = Expected(x / kZoom, y / kZoom);
        if (shown != expected && wrong++ < 5) {
          ADD_FAILURE() << "desktop pixel " << x << "," << y << " is " << std::hex << shown
                        << ", not " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  Surface frame_;
  int frames_ = 0;
};

TEST_F(DeviceSdlWindow, ShowsWhatTheWindowDrewAtZoomTwo) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = PaintingWindowProc;
  windowClass.lpszClassName = u"SdlTestWindow";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  greenDot = true;
  HWND main = CreateWindowExW(0, u"SdlTestWindow", u"Dravik test", WS_VISIBLE, 0, 0, kWidth,
                              kHeight, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  UpdateWindow(main);
  PumpUntilFrame(main, 1);
  ASSERT_GE(frames_, 1) << "nothing was presented";
  ExpectFrameShowsTheDrawing();

  // A repaint that changes no pixel presents nothing.
  int before = frames_;
  InvalidateRect(main, nullptr, FALSE);
  UpdateWindow(main);
  PumpUntilFrame(main, before + 1);
  EXPECT_EQ(frames_, before);

  // A changed pixel is presented (within a display refresh).
  greenDot = false;
  InvalidateRect(main, nullptr, FALSE);
  UpdateWindow(main);
  PumpUntilFrame(main, before + 1);
  ASSERT_EQ(frames_, before + 1);
  ExpectFrameShowsTheDrawing();
  DestroyWindow(main);
}

}  // namespace
}  // namespace platform
