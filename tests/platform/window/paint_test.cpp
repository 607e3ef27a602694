// Painting: the update area and rcPaint, validation, the clipped paint DC, erasing and
// UpdateWindow.
#include "platform/gdi.h"
#include "tests/platform/window/window_fixture.h"

namespace window_test {
namespace {

// Checks which part of a window is repainted and when, by invalidating areas and examining the
// WM_PAINT messages and screen pixels that follow. PaintTest installs a handler that keeps a copy
// of each PAINTSTRUCT, so its tests can compare rcPaint, fErase and the number of paints. The
// WindowTest cases install handlers of their own and mostly read the device's screen. Invalidating
// only marks an area; the paint comes with a later pump, dispatch or UpdateWindow, so records left
// by earlier paints are cleared before a new count.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The first paint is pumped before the handler is set, so the default procedure takes it and it
// never reaches paints. Tests start with a fully valid 200 by 100 window and empty records.
class PaintTest : public WindowTest {
 protected:
  PaintTest() {
    window = Top(0, 0, 200, 100);
    device.PumpMessages();  // the first paint
    log.clear();
    handler = [this](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m != WM_PAINT) return std::nullopt;
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      paints.push_back(ps);
      EndPaint(h, &ps);
      return 0;
    };
  }
  HWND window = nullptr;
  std::vector<PAINTSTRUCT> paints;
};

TEST_F(PaintTest, RcPaintIsTheBoundingBoxOfTheUpdateArea) {
  struct Case {
    const char* what;
    std::vector<RECT> invalid;  // {0,0,0,0} stands for NULL
    RECT expected;
  };
  const Case cases[] = {
      {"two rectangles", {{10, 10, 20, 20}, {50, 30, 60, 40}}, {10, 10, 60, 40}},
      {"the whole client area", {{0, 0, 0, 0}}, {0, 0, 200, 100}},
      {"clipped to the client area", {{150, 50, 400, 300}}, {150, 50, 200, 100}},
      {"negative corner", {{-20, -5, 10, 10}}, {0, 0, 10, 10}},
  };
  for (const Case& c : cases) {
    paints.clear();
    for (const RECT& r : c.invalid) {
      // Only left and right are compared, so a real rectangle in the table must not have both at
      // 0; {-20, -5, 10, 10} has right 10 and is passed as it stands.
      const bool whole = r.left == 0 && r.right == 0;
      InvalidateRect(window, whole ? nullptr : &r, FALSE);
    }
    device.PumpMessages();
    ASSERT_EQ(paints.size(), 1u) << c.what;
    EXPECT_TRUE(SameRect(paints[0].rcPaint, c.expected)) << c.what;
    EXPECT_EQ(paints[0].fErase, FALSE) << c.what;
  }
  InvalidateRect(window, nullptr, FALSE);
  RECT outside{300, 300, 400, 400};
  paints.clear();
  // The whole window is still invalid from the call above, so paints stays empty only if
  // ValidateRect with NULL drops that request too.
  InvalidateRect(window, &outside, FALSE);
  ValidateRect(window, nullptr);
  device.PumpMessages();
  EXPECT_TRUE(paints.empty()) << "nothing outside the client area, and validated";
}

TEST_F(PaintTest, BeginPaintValidates) {
  RECT r{5, 5, 15, 15};
  InvalidateRect(window, &r, FALSE);
  RECT update;
  // GetUpdateRect only reads the area here; it stays invalid, so the pump below still has one
  // paint to deliver.
  EXPECT_EQ(GetUpdateRect(window, &update, FALSE), TRUE);
  EXPECT_TRUE(SameRect(update, r));
  device.PumpMessages();
  EXPECT_EQ(paints.size(), 1u);
  EXPECT_EQ(GetUpdateRect(window, &update, FALSE), FALSE);
  device.PumpMessages();
  EXPECT_EQ(paints.size(), 1u) << "no second WM_PAINT";
}

TEST_F(PaintTest, UpdateWindowPaintsNowAndOnlyWhenSomethingIsInvalid) {
  UpdateWindow(window);
  EXPECT_TRUE(paints.empty());
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  EXPECT_EQ(paints.size(), 1u) << "inside the call";
}

// UpdateWindow also paints the window's children that wait for a paint, inside the call: the
// parent first, then each child, grandchildren included; a child with nothing to paint gets
// no WM_PAINT.
TEST_F(PaintTest, UpdateWindowAlsoPaintsTheChildrenInsideTheCall) {
  HWND child = Child(window, 10, 10, 50, 40, 1);
  HWND grandchild = Child(child, 5, 5, 20, 10, 2);
  HWND quiet = Child(window, 100, 10, 50, 40, 3);
  // Uses up the first paints of the three new windows, which would otherwise be counted below.
  device.PumpMessages();
  paints.clear();
  log.clear();
  InvalidateRect(window, nullptr, FALSE);
  InvalidateRect(child, nullptr, FALSE);
  InvalidateRect(grandchild, nullptr, FALSE);
  // Leaves quiet with nothing to paint, whatever the calls above marked, so its absence from the
  // list is meaningful.
  ValidateRect(quiet, nullptr);
  UpdateWindow(window);
  std::vector<HWND> painted;
  for (const Recorded& r : Of(WM_PAINT)) painted.push_back(r.hwnd);
  EXPECT_EQ(painted, (std::vector<HWND>{window, child, grandchild}));
  device.PumpMessages();
  // The log was not cleared after UpdateWindow, so a count still at 3 means that the pump brought
  // no further paint.
  EXPECT_EQ(Of(WM_PAINT).size(), 3u) << "nothing was left to paint";
  // A child alone waiting: UpdateWindow of the parent paints it.
  log.clear();
  InvalidateRect(grandchild, nullptr, FALSE);
  UpdateWindow(window);
  painted.clear();
  for (const Recorded& r : Of(WM_PAINT)) painted.push_back(r.hwnd);
  EXPECT_EQ(painted, (std::vector<HWND>{grandchild}));
}

TEST_F(WindowTest, ThePaintDcIsClippedToRcPaint) {
  HWND w = Top(0, 0, 100, 100);
  // The handler reads colour when it runs, so assigning a new colour before a pump changes what
  // the next paint fills with.
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_PAINT) {
      PaintWith(h, colour);
      return 0;
    }
    return std::nullopt;
  };
  colour = RGB(255, 0, 0);
  device.PumpMessages();
  // Screen pixels are 0xRRGGBB while a COLORREF keeps red in its low byte: RGB(255, 0, 0) is
  // 0x0000FF as a COLORREF and 0xFF0000 on the screen.
  EXPECT_EQ(ScreenPixel(device, 50, 50), 0xFF0000u);
  colour = RGB(0, 0, 255);
  RECT r{10, 10, 20, 20};
  InvalidateRect(w, &r, FALSE);
  device.PumpMessages();
  EXPECT_EQ(ScreenPixel(device, 15, 15), 0x0000FFu);
  EXPECT_EQ(ScreenPixel(device, 25, 15), 0xFF0000u)
      << "outside rcPaint the window keeps its pixels";
  EXPECT_EQ(ScreenPixel(device, 9, 9), 0xFF0000u);
}

// The board's painter moves its copy of rcPaint about (up by the command bar's height): what it
// drew through the paint DC still reaches the screen.
TEST_F(WindowTest, EndPaintShowsWhatThePaintDcReachedWhateverRcPaintHolds) {
  HWND w = Top(0, 0, 100, 100);
  device.PumpMessages();
  (void)device.Screen();
  // An empty rectangle and a single pixel: neither contains (10, 90), the point checked below.
  for (const RECT changed : {RECT{0, 0, 0, 0}, RECT{40, 40, 41, 41}}) {
    // Colour starts at 0, so the rounds paint red, then blue. Each differs from what the screen
    // showed before, so a paint that never arrived would be noticed.
    colour = colour == RGB(255, 0, 0) ? RGB(0, 0, 255) : RGB(255, 0, 0);
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m != WM_PAINT) return std::nullopt;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      HBRUSH brush = CreateSolidBrush(colour);
      FillRect(dc, &ps.rcPaint, brush);
      DeleteObject(brush);
      // Changed after the fill and before EndPaint, so the drawing covers the whole client area
      // while EndPaint sees the altered rectangle.
      ps.rcPaint = changed;
      EndPaint(h, &ps);
      return 0;
    };
    InvalidateRect(w, nullptr, FALSE);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_EQ(ScreenPixel(device, 10, 90), platform::PixelFromColour(colour) & 0xFFFFFFu);
  }
}

TEST_F(WindowTest, EraseUsesTheClassBrushAndFEraseSaysWhetherItWasDone) {
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  HWND brushed = CreateWindowExW(0, Class(u"Brushed", 0, green), u"", WS_POPUP | WS_VISIBLE, 0, 0,
                                 50, 50, nullptr, nullptr, nullptr, nullptr);
  // Its class has no background brush, so the default erase does nothing and BeginPaint reports
  // fErase as TRUE: the erasing is left to the painter.
  HWND bare = Top(100, 0, 50, 50);
  std::vector<std::pair<HWND, BOOL>> erased;
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    erased.emplace_back(h, ps.fErase);
    EndPaint(h, &ps);
    return 0;
  };
  device.PumpMessages();  // a new window is painted with its background erased
  // The handler draws nothing, so the green can only come from the class brush.
  EXPECT_EQ(ScreenPixel(device, 10, 10), 0x00FF00u);
  ASSERT_EQ(erased.size(), 2u);
  for (const auto& [h, fErase] : erased) EXPECT_EQ(fErase, h == bare ? TRUE : FALSE);
  log.clear();
  InvalidateRect(brushed, nullptr, FALSE);
  device.PumpMessages();
  EXPECT_TRUE(Of(WM_ERASEBKGND).empty()) << "no erase asked for";
  InvalidateRect(bare, nullptr, TRUE);
  device.PumpMessages();
  EXPECT_EQ(Of(WM_ERASEBKGND, bare).size(), 1u);
  DeleteObject(green);
}

}  // namespace
}  // namespace window_test
