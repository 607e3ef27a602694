// When drawing reaches the screen: at once after ReleaseDC, UpdateWindow and in a PeekMessageW
// loop, at most once a display refresh, and a frame held back by the refresh shown within one.
#include <functional>

#include "platform/gdi.h"
#include "tests/platform/window/window_fixture.h"

namespace window_test {
namespace {

constexpr UINT kAnimate = WM_USER + 9;
constexpr uint64_t kRefresh = 17;  // one refresh of the headless device's 60 Hz, rounded up

class FrameTest : public WindowTest {
 public:
  using WindowTest::colour;  // what the window's WM_PAINT paints

 protected:
  FrameTest() {
    window = Top(0, 0, 100, 100);
    device.PumpMessages();
    device.Advance(kRefresh);
    device.PumpMessages();  // what the first pump held back is shown
    device.Advance(kRefresh);
    handler = [this](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_PAINT) {
        PaintWith(h, colour);
        return 0;
      }
      if (m == kAnimate) {
        animation();
        return 0;
      }
      return std::nullopt;
    };
  }

  // Runs `steps` inside one handler, as an animation drawn without returning to the loop does.
  void InOneHandler(const std::function<void()>& steps) {
    animation = steps;
    PostMessageW(window, kAnimate, 0, 0);
    MSG msg;
    ASSERT_EQ(PeekMessageW(&msg, window, kAnimate, kAnimate, PM_REMOVE), TRUE);
    DispatchMessageW(&msg);
  }

  std::function<void()> animation;

 public:
  HWND window = nullptr;
};

struct Way {
  const char* what;
  std::function<void(FrameTest&, COLORREF)> step;  // draws one step in that colour
};

const Way kWays[] = {
    {"ReleaseDC of a window DC",
     [](FrameTest& t, COLORREF c) {
       HDC dc = GetDC(t.window);
       HBRUSH brush = CreateSolidBrush(c);
       RECT all{0, 0, 100, 100};
       FillRect(dc, &all, brush);
       DeleteObject(brush);
       ReleaseDC(t.window, dc);
     }},
    {"UpdateWindow",
     [](FrameTest& t, COLORREF c) {
       t.colour = c;
       InvalidateRect(t.window, nullptr, FALSE);
       UpdateWindow(t.window);
     }},
    {"a PeekMessageW loop",
     [](FrameTest& t, COLORREF c) {
       t.colour = c;
       InvalidateRect(t.window, nullptr, FALSE);
       MSG msg;
       while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
     }},
};

// Colours the 16-bit screen shows as they are.
COLORREF Shade(int step) { return step % 2 != 0 ? RGB(255, 0, 0) : RGB(0, 0, 255); }

TEST_F(FrameTest, EveryStepOfAnAnimationInOneHandlerIsShown) {
  for (const Way& way : kWays) {
    const int before = device.PresentCount();
    int shown = 0;
    InOneHandler([&] {
      for (int i = 1; i <= 10; ++i) {
        way.step(*this, Shade(i));
        device.Advance(20);  // the animation's pace, longer than a refresh
      }
      shown = device.PresentCount() - before;
    });
    EXPECT_EQ(shown, 10) << way.what;
    EXPECT_EQ(ScreenPixel(device, 50, 50), platform::PixelFromColour(Shade(10)) & 0xFFFFFFu)
        << way.what;
  }
}

TEST_F(FrameTest, NothingIsShownTwiceInOneRefreshAndTheLastStepShowsDuringASleep) {
  for (const Way& way : kWays) {
    const int before = device.PresentCount();
    const uint64_t start = device.Now();
    int inOneRefresh = 0;
    InOneHandler([&] {
      for (int i = 1; i <= 100; ++i) way.step(*this, Shade(i % 10));
      inOneRefresh = device.PresentCount() - before;
      Sleep(100);  // the handler then blocks: the held frame is shown meanwhile
    });
    EXPECT_EQ(inOneRefresh, 1) << way.what;
    EXPECT_EQ(device.PresentCount() - before, 2) << way.what;
    EXPECT_EQ(device.Now(), start + 100) << way.what;
    device.Advance(kRefresh);
  }
}

// A loop with nothing left to do still wakes at the next refresh to show a held frame.
TEST_F(FrameTest, AHeldFrameEndsTheWaitOfTheLoopAtTheNextRefresh) {
  const Way& peekLoop = kWays[2];
  peekLoop.step(*this, Shade(1));
  peekLoop.step(*this, Shade(2));
  const int before = device.PresentCount();
  const uint64_t start = device.Now();
  MSG msg;
  // With no hook the headless device moves its clock to the loop's deadline; once nothing is
  // left it asks the program to close.
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_CLOSE);
  EXPECT_EQ(device.PresentCount() - before, 1);
  EXPECT_GT(device.Now(), start);
  EXPECT_LE(device.Now(), start + kRefresh);
}

}  // namespace
}  // namespace window_test
