// One real SDL window (under Xvfb): what the window API draws is what the desktop window shows,
// each device pixel as a zoom x zoom block, presented only when something changed; and what the
// desktop sends the window (mouse, keys, typed text, the close button) reaches the game.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/backend/sdl/sdl_window_support.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using sdl_test::Fill;
using sdl_test::Received;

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
    ScreenConfig config;
    config.screenWidth = kWidth;
    config.screenHeight = kHeight;
    config.bitsPerPixel = 24;  // shown as drawn, no reduction of colours
    config.zoom = kZoom;
    ASSERT_NO_FATAL_FAILURE(sdl_test::StartSdlDevice(config, &frame_, &frames_));
    EXPECT_EQ(SdlZoom(*CurrentBackend()), kZoom);
  }
  void TearDown() override { StopDevice(); }

  // A shown window of class `className` painted by PaintingWindowProc, first with the green dot.
  HWND OpenPaintingWindow(const char16_t* className) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = PaintingWindowProc;
    windowClass.lpszClassName = className;
    EXPECT_NE(RegisterClassW(&windowClass), 0);
    greenDot = true;
    HWND hwnd = CreateWindowExW(0, className, u"Dravik test", WS_VISIBLE, 0, 0, kWidth, kHeight,
                                nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr);
    return hwnd;
  }

  // Runs the message loop until `count` frames were presented or `patience` passed.
  void PumpUntilFrame(HWND hwnd, int count, std::chrono::milliseconds patience = 10s) {
    sdl_test::PumpUntil(
        hwnd, [&] { return frames_ >= count; }, patience);
  }

  void ExpectFrameShowsTheDrawing() {
    sdl_test::ExpectFrame(frame_, kWidth * kZoom, kHeight * kZoom,
                          [](int x, int y) { return Expected(x / kZoom, y / kZoom); });
  }

  Surface frame_;
  int frames_ = 0;
};

TEST_F(DeviceSdlWindow, ShowsWhatTheWindowDrewAtZoomTwo) {
  HWND main = OpenPaintingWindow(u"SdlTestWindow");
  ASSERT_NE(main, nullptr);
  UpdateWindow(main);
  PumpUntilFrame(main, 1);
  ASSERT_GE(frames_, 1) << "nothing was presented";
  ExpectFrameShowsTheDrawing();

  // A repaint that changes no pixel presents nothing.
  int before = frames_;
  InvalidateRect(main, nullptr, FALSE);
  UpdateWindow(main);
  PumpUntilFrame(main, before + 1, 2s);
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

// An animation drawn inside one handler through a window DC reaches the desktop window while
// the handler still runs: a drawing the refresh held back shows while the handler sleeps.
TEST_F(DeviceSdlWindow, DrawingInOneHandlerShowsBeforeTheHandlerReturns) {
  HWND main = OpenPaintingWindow(u"SdlAnimatedWindow");
  ASSERT_NE(main, nullptr);
  UpdateWindow(main);
  PumpUntilFrame(main, 1);
  const int before = frames_;
  for (COLORREF colour : {kGreen, kWhite}) {  // two steps, likely within one refresh
    HDC dc = GetDC(main);
    Fill(dc, 0, 0, kWidth, kHeight, colour);
    ReleaseDC(main, dc);
  }
  Sleep(100);
  EXPECT_GT(frames_, before);
  ASSERT_EQ(frame_.width, kWidth * kZoom);
  EXPECT_EQ(frame_.Row(kHeight)[kWidth] | 0xFF000000u, PixelFromColour(kWhite));
  DestroyWindow(main);
}

std::vector<Received> received;

LRESULT RecordingWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      received.push_back({message, wParam, lParam});
      return 0;
    case WM_CLOSE:
      received.push_back({message, wParam, lParam});
      return 0;  // stays open: the test looks at the window afterwards
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// The desktop's input at zoom 3 on a 96 x 64 screen: a 288 x 192 desktop window.
class DeviceSdlInput : public ::testing::Test {
 protected:
  static constexpr int kInputZoom = 3;

  void SetUp() override {
    ScreenConfig config;
    config.screenWidth = kWidth;
    config.screenHeight = kHeight;
    config.zoom = kInputZoom;
    ASSERT_NO_FATAL_FAILURE(sdl_test::StartSdlDevice(config, &frame_, &frames_));
    WNDCLASSW windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = RecordingWindowProc;
    windowClass.lpszClassName = u"SdlInputWindow";
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    main_ = CreateWindowExW(0, u"SdlInputWindow", u"Dravik \u00e9", WS_VISIBLE, 0, 0, kWidth,
                            kHeight, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(main_, nullptr);
    // Shown and settled before the test's input arrives.
    UpdateWindow(main_);
    sdl_test::PumpUntil(main_, [&] { return frames_ >= 1; });
    received.clear();
  }
  void TearDown() override { StopDevice(); }

  // Queues the desktop's events and runs the loop until the window has `count` messages.
  void Send(const std::vector<InputEvent>& events, size_t count) {
    sdl_test::SendSdlEvents(main_, events, received, count);
  }

  static InputEvent Pen(InputKind kind, int32_t x, int32_t y) { return InputEvent{kind, x, y}; }

  Surface frame_;
  int frames_ = 0;
  HWND main_ = nullptr;
};

TEST_F(DeviceSdlInput, TheWindowIsTitledWithTheMainWindowsText) {
  EXPECT_EQ(SdlWindowTitle(*CurrentBackend()), "Dravik \xC3\xA9");
  EXPECT_EQ(frame_.width, kWidth * kInputZoom);
  EXPECT_EQ(frame_.height, kHeight * kInputZoom);
}

TEST_F(DeviceSdlInput, TheMouseIsThePenInDevicePixels) {
  Send({Pen(InputKind::PenDown, 31, 47), Pen(InputKind::PenMove, 35, 50),
        // Dragged off the window while pressed: held on the screen's edge.
        Pen(InputKind::PenMove, 400, -9), Pen(InputKind::PenUp, 287, 191)},
       4);
  const std::vector<Received> expected = {
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 15)},
      {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(11, 16)},
      {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(95, 0)},
      {WM_LBUTTONUP, 0, MAKELPARAM(95, 63)},
  };
  EXPECT_EQ(received, expected);

  // A second press within the double-click time and a few pixels: a double click.
  received.clear();
  Send({Pen(InputKind::PenDown, 60, 60), Pen(InputKind::PenUp, 60, 60),
        Pen(InputKind::PenDown, 66, 63), Pen(InputKind::PenUp, 66, 63)},
       4);
  ASSERT_EQ(received.size(), 4u);
  EXPECT_EQ(received[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(received[2].message, static_cast<UINT>(WM_LBUTTONDBLCLK));
  EXPECT_EQ(received[2].lParam, MAKELPARAM(22, 21));
}

// A window that loses the desktop's focus (another window taken, the pointer grabbed) while
// the mouse button is down would never see the button come up: the pen is lifted where it last
// was. The button's own release later lifts nothing more, and the next press is a press as
// usual. (The X server's own pointer may add moves of its own; only the presses and lifts are
// held to the list.)
TEST_F(DeviceSdlInput, LosingTheFocusWithTheButtonDownLiftsThePen) {
  const auto presses = [&] {
    std::vector<Received> out;
    for (const Received& r : received) {
      if (r.message != WM_MOUSEMOVE) out.push_back(r);
    }
    return out;
  };
  const auto push = [&](const std::vector<InputEvent>& events, size_t count) {
    for (const InputEvent& event : events) ASSERT_TRUE(PushSdlEvent(*CurrentBackend(), event));
    sdl_test::PumpUntil(main_, [&] { return presses().size() >= count; });
  };
  push({Pen(InputKind::PenDown, 31, 47), Pen(InputKind::PenMove, 35, 50)}, 1);
  ASSERT_TRUE(PushSdlFocusLost(*CurrentBackend()));
  sdl_test::PumpUntil(main_, [&] { return presses().size() >= 2; });
  ASSERT_GE(received.size(), 2u);
  const LPARAM lastPen = [&] {
    LPARAM at = 0;
    for (const Received& r : received) {
      if (r.message == WM_LBUTTONUP) break;
      at = r.lParam;
    }
    return at;
  }();
  push({Pen(InputKind::PenUp, 40, 52), Pen(InputKind::PenDown, 150, 150),
        Pen(InputKind::PenUp, 150, 150)},
       4);
  // Losing the focus with the pen up lifts nothing.
  ASSERT_TRUE(PushSdlFocusLost(*CurrentBackend()));
  push({Pen(InputKind::PenDown, 60, 60), Pen(InputKind::PenUp, 60, 60)}, 6);
  const std::vector<Received> expected = {
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 15)}, {WM_LBUTTONUP, 0, lastPen},
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50)}, {WM_LBUTTONUP, 0, MAKELPARAM(50, 50)},
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20)}, {WM_LBUTTONUP, 0, MAKELPARAM(20, 20)},
  };
  EXPECT_EQ(presses(), expected);
  EXPECT_EQ(received[1].message, static_cast<UINT>(WM_MOUSEMOVE)) << "the move before the lift";
}

TEST_F(DeviceSdlInput, KeysTypedTextAndTheCloseButtonReachTheGame) {
  InputEvent enter{InputKind::KeyDown};
  enter.key = '\r';  // SDL's key code for Return is its character
  InputEvent enterUp = enter;
  enterUp.kind = InputKind::KeyUp;
  InputEvent typed{InputKind::Char};
  typed.ch = u'\u00e9';
  // The return key also types its character ('\r', by TranslateMessage).
  Send({enter, enterUp, typed, InputEvent{InputKind::CloseRequest}}, 5);
  ASSERT_EQ(received.size(), 5u);
  EXPECT_EQ(received[0].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(received[0].wParam, static_cast<WPARAM>(VK_RETURN));
  EXPECT_EQ(received[1], (Received{WM_CHAR, u'\r', received[1].lParam}));
  EXPECT_EQ(received[2].message, static_cast<UINT>(WM_KEYUP));
  EXPECT_EQ(received[3], (Received{WM_CHAR, 0xE9, received[3].lParam}));
  EXPECT_EQ(received[4], (Received{WM_CLOSE, 0, 0}));
}

// A key held on the desktop: SDL repeats its key-down (repeat set) until the key is let go.
// Each repeat reaches the game as the key message again with bit 30 of lParam set (the key was
// down before), which a shortcut takes as no new press; a press after the release has it clear.
TEST_F(DeviceSdlInput, AHeldKeysRepeatsCarryTheRepeatBit) {
  // SDLK_F2: SDL's code for a key without a character is its scan code (59) with bit 30 set.
  constexpr uint32_t kSdlF2 = (1u << 30) | 59u;
  InputEvent f2{InputKind::KeyDown};
  f2.key = kSdlF2;
  InputEvent f2Up = f2;
  f2Up.kind = InputKind::KeyUp;
  ASSERT_TRUE(PushSdlEvent(*CurrentBackend(), f2));
  for (int repeat = 0; repeat < 3; ++repeat) {
    ASSERT_TRUE(PushSdlKeyRepeat(*CurrentBackend(), kSdlF2));
  }
  Send({f2Up, f2}, 6);
  ASSERT_EQ(received.size(), 6u);
  std::vector<std::pair<UINT, uintptr_t>> keys;
  for (const Received& r : received) {
    EXPECT_EQ(r.wParam, static_cast<WPARAM>(VK_F1 + 1));
    keys.emplace_back(r.message, static_cast<uintptr_t>(r.lParam) >> 30);
  }
  const std::vector<std::pair<UINT, uintptr_t>> expected = {{WM_KEYDOWN, 0}, {WM_KEYDOWN, 1},
                                                            {WM_KEYDOWN, 1}, {WM_KEYDOWN, 1},
                                                            {WM_KEYUP, 3},   {WM_KEYDOWN, 0}};
  EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace platform
