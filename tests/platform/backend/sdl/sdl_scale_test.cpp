// One real SDL window on desktops of other sizes (each under an Xvfb of that size, as ctest runs
// them): full screen on a 1366 x 768 laptop display filled sharply and centred with the pen
// exact at every cell's edge, or at whole zooms with --integer-scale; a --zoom too large for a
// small desktop, which opens at the largest that fits and says so; and a screen larger than the
// desktop, which opens shrunk to fit it, no larger at its smallest, and says so.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/sdl/desktop_geometry.h"
#include "platform/start/options.h"
#include "tests/platform/backend/sdl/sdl_window_support.h"

namespace platform {
namespace {

using sdl_test::Fill;
using sdl_test::OutputOf;
using sdl_test::Received;

constexpr uint32_t kBorder = 0xFF181818u;  // RGB 24, 24, 24
constexpr int32_t kSdlF11 = (1 << 30) | 68;

// The large board's cells: 40 pixels from (16, 48), 9 x 9, light and dark grey in turn on white.
constexpr int kOriginX = 16;
constexpr int kOriginY = 48;
constexpr int kCell = 40;

uint32_t BoardPixel(int x, int y) {
  const int column = (x - kOriginX) / kCell;
  const int row = (y - kOriginY) / kCell;
  if (x < kOriginX || y < kOriginY || column > 8 || row > 8) {
    return PixelFromColour(RGB(255, 255, 255));
  }
  return PixelFromColour((column + row) % 2 == 0 ? RGB(200, 200, 200) : RGB(90, 90, 90));
}

std::vector<Received> pressed;

LRESULT BoardWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC hdc = BeginPaint(hwnd, &paint);
      Fill(hdc, 0, 0, 640, 480, RGB(255, 255, 255));
      for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
          const int left = kOriginX + column * kCell;
          const int top = kOriginY + row * kCell;
          Fill(hdc, left, top, left + kCell, top + kCell,
               (column + row) % 2 == 0 ? RGB(200, 200, 200) : RGB(90, 90, 90));
        }
      }
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
      pressed.push_back({message, wParam, lParam});
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// True when ctest runs this on a display of `size` ("1366x768"); said on standard output
// otherwise, where the test is skipped.
bool OnDisplay(const char* size) {
  const char* display = std::getenv("DRAVIK_TEST_DISPLAY");
  return display != nullptr && std::string(display) == size;
}

// A 640 x 480 screen at zoom 1 on a 1366 x 768 display, then made full screen with F11.
class DeviceSdlLaptop : public ::testing::Test {
 protected:
  virtual bool IntegerScale() const { return false; }

  void SetUp() override {
    if (!OnDisplay("1366x768")) GTEST_SKIP() << "runs on a 1366x768 display (DRAVIK_TEST_DISPLAY)";
    ScreenConfig config;
    config.bitsPerPixel = 24;
    config.zoom = 1;
    config.integerScale = IntegerScale();
    ASSERT_NO_FATAL_FAILURE(sdl_test::StartSdlDevice(config, &frame_, &frames_));
    started_ = true;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = BoardWindowProc;
    windowClass.lpszClassName = u"SdlBoardWindow";
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    main_ = CreateWindowExW(0, u"SdlBoardWindow", u"Dravik", WS_VISIBLE, 0, 0, 640, 480, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_NE(main_, nullptr);
    UpdateWindow(main_);
    sdl_test::PumpUntil(main_, [&] { return frames_ >= 1; });
    ASSERT_EQ(frame_.width, 640);
    // F11, then Return to mark the moment it was handled.
    pressed.clear();
    Send({Key(InputKind::KeyDown, kSdlF11), Key(InputKind::KeyUp, kSdlF11),
          Key(InputKind::KeyDown, '\r'), Key(InputKind::KeyUp, '\r')},
         1);
    ASSERT_TRUE(SdlFullScreen(*CurrentBackend()));
    // Xvfb runs no window manager, and SDL leaves the X window's size to it: do its part, as a
    // desktop's window manager does when a window asks for full screen.
    const unsigned long window = SdlX11Window(*CurrentBackend());
    ASSERT_NE(window, 0u) << "not an X11 window";
    const std::string id = std::to_string(window);
    ASSERT_EQ(
        std::system(("xdotool windowmove " + id + " 0 0 windowsize " + id + " 1366 768").c_str()),
        0)
        << "xdotool could not move and resize the window";
    sdl_test::PumpUntil(main_, [&] { return frame_.width == 1366 && Settled(); });
    ASSERT_EQ(frame_.width, 1366) << "the full screen was not shown";
    pressed.clear();
  }
  void TearDown() override {
    if (started_) StopDevice();
  }

  void Send(const std::vector<InputEvent>& events, size_t count) {
    sdl_test::SendSdlEvents(main_, events, pressed, count);
  }

  // True once the captured frame's corner is the border: the window has its new size.
  bool Settled() const { return (frame_.Row(0)[0] | 0xFF000000u) == kBorder; }

  static InputEvent Key(InputKind kind, int32_t sdlKey) {
    InputEvent event{kind};
    event.key = static_cast<uint32_t>(sdlKey);
    return event;
  }

  // Presses and lifts the pen at each desktop pixel; the device pixels the presses reached.
  std::vector<std::pair<int, int>> PressesAt(const std::vector<std::pair<int, int>>& desktop) {
    std::vector<InputEvent> events;
    for (auto [x, y] : desktop) {
      events.push_back(InputEvent{InputKind::PenDown, x, y});
      events.push_back(InputEvent{InputKind::PenUp, x, y});
    }
    // Return after them marks the end, whether or not each press reached the game.
    events.push_back(Key(InputKind::KeyDown, '\r'));
    pressed.clear();
    Send(events, 0);
    sdl_test::PumpUntil(main_,
                        [&] { return !pressed.empty() && pressed.back().message == WM_KEYDOWN; });
    std::vector<std::pair<int, int>> points;
    for (const Received& r : pressed) {
      if (r.message == WM_LBUTTONDOWN) points.emplace_back(LOWORD(r.lParam), HIWORD(r.lParam));
    }
    return points;
  }

  Surface frame_;
  int frames_ = 0;
  bool started_ = false;
  HWND main_ = nullptr;
};

TEST_F(DeviceSdlLaptop, FullScreenShowsThePicture1024By768CentredAndThePenExactAtEachEdge) {
  const ScreenPlacement placement = PlaceScreen(640, 480, 1366, 768, kLargestZoom);
  ASSERT_EQ(placement, (ScreenPlacement{1, 171, 0, 1366, 768, 1024, 768}));
  sdl_test::ExpectSharpFrame(frame_, placement, 640, 480, BoardPixel, kBorder);
  // The border: 171 columns on the left, 171 on the right.
  EXPECT_EQ(frame_.Row(400)[170] | 0xFF000000u, kBorder);
  EXPECT_NE(frame_.Row(400)[171] | 0xFF000000u, kBorder);
  EXPECT_NE(frame_.Row(400)[1194] | 0xFF000000u, kBorder);
  EXPECT_EQ(frame_.Row(400)[1195] | 0xFF000000u, kBorder);

  // Cell (0, 0) is device pixels 16 to 55 across and 48 to 87 down: desktop columns 197 to 260
  // and rows 77 to 140 show it (1.6 desktop pixels a device pixel, from column 171). Presses on
  // the border beside the picture are dropped.
  const std::vector<std::pair<int, int>> reached = PressesAt({{197, 77},
                                                              {260, 140},
                                                              {196, 77},
                                                              {261, 141},
                                                              {171, 0},
                                                              {1194, 767},
                                                              {170, 300},
                                                              {1195, 300},
                                                              {683, 384}});
  const std::vector<std::pair<int, int>> expected = {{16, 48}, {55, 87},   {15, 48},  {56, 88},
                                                     {0, 0},   {639, 479}, {320, 240}};
  EXPECT_EQ(reached, expected);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
}

class DeviceSdlLaptopWholeZooms : public DeviceSdlLaptop {
 protected:
  bool IntegerScale() const override { return true; }
};

TEST_F(DeviceSdlLaptopWholeZooms, FullScreenKeepsExactPixelsAtZoomOne) {
  // 768 rows hold the screen once: 640 x 480 from (363, 144).
  const ScreenPlacement placement =
      PlaceScreen(640, 480, 1366, 768, kLargestZoom, ScaleMode::Whole);
  ASSERT_EQ(placement, (ScreenPlacement{1, 363, 144, 1366, 768, 640, 480}));
  sdl_test::ExpectFrame(frame_, 1366, 768, [](int x, int y) {
    const bool onScreen = x >= 363 && x < 363 + 640 && y >= 144 && y < 144 + 480;
    return onScreen ? BoardPixel(x - 363, y - 144) : kBorder;
  });
  const std::vector<std::pair<int, int>> reached = PressesAt({{379, 192}, {378, 191}});
  const std::vector<std::pair<int, int>> expected = {{16, 48}, {15, 47}};
  EXPECT_EQ(reached, expected);
}

// A 96 x 64 screen asked for at `zoom`.
ScreenConfig SmallScreenAt(int zoom) {
  ScreenConfig config;
  config.screenWidth = 96;
  config.screenHeight = 64;
  config.zoom = zoom;
  return config;
}

// Starts the SDL device with `config` and gives what it said on standard error.
std::string StartSaying(const ScreenConfig& config, Surface& frame, int& frames) {
  testing::internal::CaptureStderr();
  sdl_test::StartSdlDevice(config, &frame, &frames);
  return testing::internal::GetCapturedStderr();
}

// --zoom 16 on a 640 x 480 desktop: a 96 x 64 screen fits it six times.
TEST(DeviceSdlSmallDesktop, ATooLargeZoomOpensAtTheLargestThatFitsAndSaysSo) {
  if (!OnDisplay("640x480")) GTEST_SKIP() << "runs on a 640x480 display (DRAVIK_TEST_DISPLAY)";
  ScreenConfig config = SmallScreenAt(16);
  config.bitsPerPixel = 24;
  Surface frame;
  int frames = 0;
  const std::string said = StartSaying(config, frame, frames);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_NE(said.find("dravik: --zoom 16 does not fit the desktop's 640x480 usable area: the "
                      "window opens at zoom 6\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(SdlZoom(*CurrentBackend()), 6);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = BoardWindowProc;
  windowClass.lpszClassName = u"SdlSmallDesktopWindow";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  HWND main = CreateWindowExW(0, u"SdlSmallDesktopWindow", u"Dravik", WS_VISIBLE, 0, 0, 96, 64,
                              nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  UpdateWindow(main);
  sdl_test::PumpUntil(main, [&] { return frames >= 1; });
  EXPECT_EQ(frame.width, 96 * 6);
  EXPECT_EQ(frame.height, 64 * 6);
  StopDevice();
}

// A zoom that fits is taken as asked, without a word.
TEST(DeviceSdlSmallDesktop, AZoomThatFitsIsTakenQuietly) {
  if (!OnDisplay("640x480")) GTEST_SKIP() << "runs on a 640x480 display (DRAVIK_TEST_DISPLAY)";
  Surface frame;
  int frames = 0;
  const std::string said = StartSaying(SmallScreenAt(5), frame, frames);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(said.find("--zoom"), std::string::npos) << said;
  EXPECT_EQ(SdlZoom(*CurrentBackend()), 5);
  StopDevice();
}

// The number after `label` in `text`; -1 when it has none.
int NumberAfter(const std::string& text, const std::string& label) {
  const size_t at = text.find(label);
  if (at == std::string::npos) return -1;
  return std::atoi(text.c_str() + at + label.size());
}

// Screens larger than a 640 x 480 desktop, with --zoom or without: the window opens within the
// desktop at the largest size of the screen's shape, says so once, can be made no smaller than
// that (so never larger than the desktop at its smallest), and the pen lands where it is shown.
TEST(DeviceSdlSmallDesktop, AScreenLargerThanTheDesktopOpensShrunkToFitAndSaysSo) {
  if (!OnDisplay("640x480")) GTEST_SKIP() << "runs on a 640x480 display (DRAVIK_TEST_DISPLAY)";
  struct LargeCase {
    int32_t screenWidth, screenHeight;
    int zoom;
    int32_t width, height;  // the window as it opens
    int32_t tapX, tapY;     // a desktop pixel of the window, and the device pixel it shows
    WORD penX, penY;
  };
  const LargeCase cases[] = {
      // Three device pixels a desktop pixel: desktop pixel 320's centre is device pixel 961.5.
      {1920, 1080, 0, 640, 360, 320, 180, 961, 541},
      // 4096 / 480 device pixels a desktop pixel; the zoom asked for cannot even be 1.
      {4096, 4096, 16, 480, 480, 100, 479, 857, 4091},
  };
  for (const LargeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight));
    ScreenConfig config;
    config.screenWidth = c.screenWidth;
    config.screenHeight = c.screenHeight;
    config.bitsPerPixel = 24;
    config.zoom = c.zoom;
    Surface frame;
    int frames = 0;
    testing::internal::CaptureStderr();
    sdl_test::StartSdlDevice(config, &frame, &frames);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(HasFatalFailure());
    const std::string note =
        "dravik: --screen " + std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) +
        " does not fit the desktop's 640x480 usable area: the window opens "
        "at " +
        std::to_string(c.width) + "x" + std::to_string(c.height) + ", the screen shrunk to fit\n";
    EXPECT_EQ(said, note);
    EXPECT_EQ(SdlZoom(*CurrentBackend()), 1);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = BoardWindowProc;
    windowClass.lpszClassName = u"SdlLargeScreenWindow";
    RegisterClassW(&windowClass);
    HWND main = CreateWindowExW(0, u"SdlLargeScreenWindow", u"Dravik", WS_VISIBLE, 0, 0,
                                c.screenWidth, c.screenHeight, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    UpdateWindow(main);
    sdl_test::PumpUntil(main, [&] { return frames >= 1; });
    EXPECT_EQ(frame.width, c.width);
    EXPECT_EQ(frame.height, c.height);

    // Where the window is, and what the window manager is told of its smallest size.
    const unsigned long window = SdlX11Window(*CurrentBackend());
    ASSERT_NE(window, 0u) << "not an X11 window";
    const std::string id = std::to_string(window);
    const std::string geometry = OutputOf("xwininfo -id " + id);
    const int left = NumberAfter(geometry, "Absolute upper-left X:");
    const int top = NumberAfter(geometry, "Absolute upper-left Y:");
    EXPECT_GE(left, 0) << geometry;
    EXPECT_GE(top, 0) << geometry;
    EXPECT_LE(left + NumberAfter(geometry, "Width:"), 640) << geometry;
    EXPECT_LE(top + NumberAfter(geometry, "Height:"), 480) << geometry;
    const std::string hints = OutputOf("xprop -id " + id + " WM_NORMAL_HINTS");
    EXPECT_NE(hints.find("program specified minimum size: " + std::to_string(c.width) + " by " +
                         std::to_string(c.height)),
              std::string::npos)
        << hints;

    pressed.clear();
    sdl_test::SendSdlEvents(main,
                            {InputEvent{InputKind::PenDown, c.tapX, c.tapY},
                             InputEvent{InputKind::PenUp, c.tapX, c.tapY}},
                            pressed, 2);
    const std::vector<Received> expected = {
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.penX, c.penY)},
        {WM_LBUTTONUP, 0, MAKELPARAM(c.penX, c.penY)},
    };
    EXPECT_EQ(pressed, expected);
    DestroyWindow(main);
    StopDevice();
  }
}

}  // namespace
}  // namespace platform
