// One real SDL window (under Xvfb) as the desktop treats it: its class for the desktop entry,
// resizing (the screen centred at the new zoom on a dark border, the pen following, the game
// none the wiser), F11's full screen, and no unseen window without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/sdl/desktop_geometry.h"
#include "platform/start/options.h"
#include "tests/platform/backend/sdl/sdl_window_support.h"

namespace platform {
namespace {

using sdl_test::Fill;
using sdl_test::OutputOf;
using sdl_test::Received;

constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr uint32_t kBorder = 0xFF181818u;  // RGB 24, 24, 24
constexpr int32_t kSdlF11 = (1 << 30) | 68;

std::vector<Received> received;
int paints = 0;

// Left half red, right half blue, a green pixel at (5, 7).
uint32_t Expected(int x, int y) {
  if (x == 5 && y == 7) return PixelFromColour(RGB(0, 255, 0));
  return PixelFromColour(x < kWidth / 2 ? RGB(255, 0, 0) : RGB(0, 0, 255));
}

LRESULT DesktopWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      ++paints;
      PAINTSTRUCT paint;
      HDC hdc = BeginPaint(hwnd, &paint);
      Fill(hdc, 0, 0, kWidth / 2, kHeight, RGB(255, 0, 0));
      Fill(hdc, kWidth / 2, 0, kWidth, kHeight, RGB(0, 0, 255));
      Fill(hdc, 5, 7, 6, 8, RGB(0, 255, 0));
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SIZE:
      received.push_back({message, wParam, lParam});
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// A 96 x 64 screen at zoom 2: a 192 x 128 window, shown and settled.
class DeviceSdlDesktop : public ::testing::Test {
 protected:
  // The device's configuration; a fixture for another screen or option changes it.
  virtual ScreenConfig Config() const {
    ScreenConfig config;
    config.screenWidth = kWidth;
    config.screenHeight = kHeight;
    config.bitsPerPixel = 24;
    config.zoom = 2;
    return config;
  }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(sdl_test::StartSdlDevice(Config(), &frame_, &frames_));
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DesktopWindowProc;
    windowClass.lpszClassName = u"SdlDesktopWindow";
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    main_ = CreateWindowExW(0, u"SdlDesktopWindow", u"Dravik", WS_VISIBLE, 0, 0, kWidth, kHeight,
                            nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(main_, nullptr);
    UpdateWindow(main_);
    Pump([&] { return frames_ >= 1; });
    ASSERT_GE(frames_, 1) << "nothing was presented";
    received.clear();
  }
  void TearDown() override { StopDevice(); }

  // Runs the message loop until `done` or ten seconds passed.
  template <typename Done>
  void Pump(Done done) {
    sdl_test::PumpUntil(main_, done);
  }

  // Resizes the window to `width` x `height` and runs the loop until it is shown again.
  void ResizeAndShow(int width, int height) {
    const int before = frames_;
    ASSERT_TRUE(ResizeSdlWindow(*CurrentBackend(), width, height));
    Pump([&] { return frames_ > before; });
    ASSERT_GT(frames_, before) << "the window resized to " << width << "x" << height
                               << " was not shown again";
  }

  void Send(const std::vector<InputEvent>& events, size_t count) {
    sdl_test::SendSdlEvents(main_, events, received, count);
  }

  // The captured window is `width` x `height`, the screen at `zoom` from (left, top) on the
  // dark border.
  void ExpectShownAt(int width, int height, int zoom, int left, int top) {
    sdl_test::ExpectFrame(frame_, width, height, [&](int x, int y) {
      const bool onScreen =
          x >= left && x < left + kWidth * zoom && y >= top && y < top + kHeight * zoom;
      return onScreen ? Expected((x - left) / zoom, (y - top) / zoom) : kBorder;
    });
  }

  static InputEvent Key(InputKind kind, int32_t sdlKey) {
    InputEvent event{kind};
    event.key = static_cast<uint32_t>(sdlKey);
    return event;
  }

  Surface frame_;
  int frames_ = 0;
  HWND main_ = nullptr;
};

// The value of `key` in the desktop entry; "" when it has none.
std::string DesktopEntryValue(const std::string& key) {
  std::ifstream entry(DRAVIK_DESKTOP_ENTRY);
  std::string line;
  while (std::getline(entry, line)) {
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return {};
}

TEST_F(DeviceSdlDesktop, TheWindowsClassIsTheDesktopEntrysStartupClass) {
  const std::string startupClass = DesktopEntryValue("StartupWMClass");
  EXPECT_EQ(startupClass, "org.ostrel.Dravik");
  const unsigned long window = SdlX11Window(*CurrentBackend());
  ASSERT_NE(window, 0u) << "not an X11 window";
  // Instance and class both: desktops match either against the entry.
  EXPECT_EQ(OutputOf("xprop -id " + std::to_string(window) + " WM_CLASS"),
            "WM_CLASS(STRING) = \"" + startupClass + "\", \"" + startupClass + "\"\n");
  // Only SDL's start saw the class: programs the game starts do not inherit it.
  EXPECT_EQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), nullptr);
  EXPECT_EQ(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), nullptr);
}

// With --integer-scale, only whole zooms: the screen as it always was.
class DeviceSdlWholeZooms : public DeviceSdlDesktop {
 protected:
  ScreenConfig Config() const override {
    ScreenConfig config = DeviceSdlDesktop::Config();
    config.integerScale = true;
    return config;
  }
};

TEST_F(DeviceSdlWholeZooms, AResizedWindowShowsTheScreenCentredAndThePenFollows) {
  const int paintsBefore = paints;
  ASSERT_NO_FATAL_FAILURE(ResizeAndShow(300, 200));
  // Shown again from the last frame; the game did not have to paint.
  EXPECT_EQ(paints, paintsBefore);
  EXPECT_EQ(SdlZoom(*CurrentBackend()), 3);

  // 96 x 64 at zoom 3 is 288 x 192, from (6, 4) of 300 x 200.
  ExpectShownAt(300, 200, 3, 6, 4);

  // A press on the border is dropped with its lifting; a press on the screen is in device
  // pixels of the new zoom, and a drag onto the border stays on the screen's edge.
  Send({InputEvent{InputKind::PenDown, 2, 2}, InputEvent{InputKind::PenUp, 2, 2},
        InputEvent{InputKind::PenDown, 36, 64}, InputEvent{InputKind::PenMove, 0, 0},
        InputEvent{InputKind::PenUp, 299, 199}},
       3);
  const std::vector<Received> expected = {
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20)},
      {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0, 0)},
      {WM_LBUTTONUP, 0, MAKELPARAM(95, 63)},
  };
  EXPECT_EQ(received, expected);  // no WM_SIZE among them either
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), kWidth);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), kHeight);

  // A window made smaller is not exposed again by X11, only resized: still shown anew.
  ASSERT_NO_FATAL_FAILURE(ResizeAndShow(250, 150));
  ExpectShownAt(250, 150, 2, 29, 11);
  EXPECT_EQ(paints, paintsBefore);
}

// Resized to 300 x 200, the window is filled: 3.125 times, enlarged as 3 x 3 blocks and only
// the last step smoothed, so a blend shows only beside a change of colour; and each desktop
// pixel is pressed as the device pixel it shows.
// The sizes and first pixels of the icons in the window's _NET_WM_ICON, as the desktop reads it.
struct OfferedIcon {
  int width, height;
  std::vector<unsigned long> pixels;
};

std::vector<OfferedIcon> OfferedIcons(unsigned long window) {
  // 32c: every value as a number, "_NET_WM_ICON = w, h, pixel, ..., w, h, ..."; -len: all of
  // it (four bytes a value).
  std::string text = OutputOf("xprop -id " + std::to_string(window) +
                              " -len 1000000 -notype -f _NET_WM_ICON 32c _NET_WM_ICON");
  std::vector<unsigned long> values;
  const size_t equals = text.find('=');
  if (equals == std::string::npos) return {};
  std::stringstream numbers(text.substr(equals + 1));
  std::string value;
  while (std::getline(numbers, value, ',')) values.push_back(std::stoul(value));
  std::vector<OfferedIcon> icons;
  for (size_t at = 0; at + 2 <= values.size();) {
    OfferedIcon icon{static_cast<int>(values[at]), static_cast<int>(values[at + 1]), {}};
    const size_t count = static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height);
    at += 2;
    if (at + count > values.size()) break;
    icon.pixels.assign(values.begin() + static_cast<std::ptrdiff_t>(at),
                       values.begin() + static_cast<std::ptrdiff_t>(at + count));
    at += count;
    icons.push_back(std::move(icon));
  }
  return icons;
}

// The game sets its 16-pixel icon; the desktop is offered the icon at every size the art
// program draws, the game's own picture at 16.
TEST_F(DeviceSdlDesktop, TheWindowsIconIsOfferedAtEverySizeTheArtProgramDraws) {
  const unsigned long window = SdlX11Window(*CurrentBackend());
  ASSERT_NE(window, 0u) << "not an X11 window";
  Surface gameIcon;
  gameIcon.Resize(16, 16, 0xFF2050A0u);
  CurrentBackend()->SetIcon(gameIcon);
  const std::vector<OfferedIcon> icons = OfferedIcons(window);
  std::vector<std::pair<int, int>> sizes;
  for (const OfferedIcon& icon : icons) sizes.emplace_back(icon.width, icon.height);
  const std::vector<std::pair<int, int>> expected = {{16, 16}, {32, 32},   {48, 48},
                                                     {64, 64}, {128, 128}, {256, 256}};
  ASSERT_EQ(sizes, expected);
  EXPECT_EQ(icons[0].pixels, std::vector<unsigned long>(256, 0xFF2050A0u));
  // The others are the desktop icon: transparent corners, an opaque middle.
  for (const OfferedIcon& icon : icons) {
    if (icon.width == 16) continue;
    EXPECT_EQ(icon.pixels.front() >> 24, 0u) << icon.width;
    EXPECT_EQ(
        icon.pixels[static_cast<size_t>(icon.width) * (icon.height / 2) + icon.width / 2] >> 24,
        0xFFu)
        << icon.width;
  }
}

TEST_F(DeviceSdlDesktop, AResizedWindowIsFilledSharplyAndThePenFollowsExactly) {
  const int paintsBefore = paints;
  ASSERT_NO_FATAL_FAILURE(ResizeAndShow(300, 200));
  EXPECT_EQ(paints, paintsBefore);
  EXPECT_EQ(SdlZoom(*CurrentBackend()), 3);
  const ScreenPlacement placement = PlaceScreen(kWidth, kHeight, 300, 200, kLargestZoom);
  ASSERT_EQ(placement, (ScreenPlacement{3, 0, 0, 300, 200, 300, 200}));
  sdl_test::ExpectSharpFrame(frame_, placement, kWidth, kHeight, Expected, kBorder);

  // The green pixel (5, 7) shows at desktop columns 16 to 18 and rows 22 to 24; the pixels
  // before them show more of its neighbours.
  Send({InputEvent{InputKind::PenDown, 16, 22}, InputEvent{InputKind::PenUp, 16, 22},
        InputEvent{InputKind::PenDown, 18, 24}, InputEvent{InputKind::PenMove, 15, 21},
        InputEvent{InputKind::PenMove, 19, 25}, InputEvent{InputKind::PenUp, 299, 199}},
       6);
  const std::vector<Received> expected = {
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7)}, {WM_LBUTTONUP, 0, MAKELPARAM(5, 7)},
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7)}, {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(4, 6)},
      {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(6, 8)},   {WM_LBUTTONUP, 0, MAKELPARAM(95, 63)},
  };
  EXPECT_EQ(received, expected);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), kWidth);
}

TEST_F(DeviceSdlDesktop, TheWindowIsNeverSmallerThanTheScreenAtZoomOne) {
  const unsigned long window = SdlX11Window(*CurrentBackend());
  ASSERT_NE(window, 0u) << "not an X11 window";
  // What the window manager is told.
  const std::string hints = OutputOf("xprop -id " + std::to_string(window) + " WM_NORMAL_HINTS");
  EXPECT_NE(hints.find("program specified minimum size: 96 by 64"), std::string::npos) << hints;
  ASSERT_NO_FATAL_FAILURE(ResizeAndShow(40, 30));
  ExpectShownAt(kWidth, kHeight, 1, 0, 0);
}

// The window is never larger than its renderer draws (its largest texture, else 16384 pixels a
// side): the window manager is told so, a resizing that keeps to it stops there, and a window
// made larger all the same (by an X client that ignores the hints: Xvfb runs no window
// manager) is asked back to that size and shown again, where the renderer failed inside its own
// libraries. 32767 is the largest size X takes.
TEST_F(DeviceSdlDesktop, TheWindowIsNeverLargerThanItsRendererDraws) {
  int largestWidth = 0;
  int largestHeight = 0;
  ASSERT_TRUE(SdlLargestArea(*CurrentBackend(), &largestWidth, &largestHeight));
  EXPECT_GT(largestWidth, kWidth * 2);
  EXPECT_LE(largestWidth, 16384);
  EXPECT_LE(largestHeight, 16384);
  const unsigned long window = SdlX11Window(*CurrentBackend());
  ASSERT_NE(window, 0u) << "not an X11 window";
  const std::string hints = OutputOf("xprop -id " + std::to_string(window) + " WM_NORMAL_HINTS");
  EXPECT_NE(hints.find("program specified maximum size: " + std::to_string(largestWidth) + " by " +
                       std::to_string(largestHeight)),
            std::string::npos)
      << hints;
  const auto expectShownWithin = [&](const char* how) {
    SCOPED_TRACE(how);
    EXPECT_GT(frame_.width, kWidth * 2);
    EXPECT_LE(frame_.width, largestWidth);
    EXPECT_LE(frame_.height, largestHeight);
    // The screen fills the middle of the window.
    const int zoom = std::min(frame_.width / kWidth, frame_.height / kHeight);
    EXPECT_GT(zoom, 2);
  };
  ASSERT_NO_FATAL_FAILURE(ResizeAndShow(32767, 32767));
  expectShownWithin("resized by SDL");
  ASSERT_NO_FATAL_FAILURE(ResizeAndShow(kWidth * 2, kHeight * 2));
  const int before = frames_;
  OutputOf("xdotool windowsize " + std::to_string(window) + " 32767 32767");
  Pump([&] { return frames_ > before && frame_.width > kWidth * 2; });
  ASSERT_GT(frames_, before) << "the window was not shown again";
  expectShownWithin("resized by another X client");
  // And the game goes on as before: its screen keeps its size.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), kWidth);
}

TEST_F(DeviceSdlDesktop, F11TogglesFullScreenAndNeverReachesTheGame) {
  for (bool full : {true, false}) {
    received.clear();
    // Return after F11 marks the moment F11 has been handled: the game sees only Return.
    Send({Key(InputKind::KeyDown, kSdlF11), Key(InputKind::KeyUp, kSdlF11),
          Key(InputKind::KeyDown, '\r'), Key(InputKind::KeyUp, '\r')},
         3);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(received[0].wParam, static_cast<WPARAM>(VK_RETURN));
    EXPECT_EQ(received[1].message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(received[2].message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(received[2].wParam, static_cast<WPARAM>(VK_RETURN));
    EXPECT_EQ(SdlFullScreen(*CurrentBackend()), full);
  }
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), kWidth);
}

// Without a display SDL would start its window-less driver and the game would run unseen: no
// back end then, unless the window-less driver was asked for.
TEST(DeviceSdlDisplay, NoDisplayIsNoWindowUnlessAWindowlessOneWasAskedFor) {
  std::vector<std::pair<std::string, std::string>> kept;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (const char* value = std::getenv(name)) kept.emplace_back(name, value);
    unsetenv(name);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ScreenConfig config;
  config.screenWidth = kWidth;
  config.screenHeight = kHeight;
  config.zoom = 1;
  EXPECT_EQ(CreateSdlBackend(config), nullptr);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  EXPECT_NE(CreateSdlBackend(config), nullptr);
  unsetenv("SDL_VIDEODRIVER");
  for (const auto& [name, value] : kept) setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace
}  // namespace platform
