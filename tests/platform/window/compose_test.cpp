// Composition: every window keeps its own pixels, windows above stay whole, children lie over
// their parent, the screen shows the device's depth, and screenshots are written.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/internal/gdi_objects.h"
#include "platform/internal/surface.h"
#include "platform/window/palette.h"
#include "tests/platform/window/window_fixture.h"

namespace window_test {
namespace {

class ComposeTest : public WindowTest {
 protected:
  ComposeTest() {
    handler = [this](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m != WM_PAINT) return std::nullopt;
      auto it = colours.find(h);
      PaintWith(h, it == colours.end() ? RGB(255, 255, 255) : it->second);
      return 0;
    };
  }
  std::map<HWND, COLORREF> colours;

  // A paint of `h`: its client area in `background`, then `red` (client pixels) red over it.
  static void PaintWithRedPart(HWND h, COLORREF background, const RECT& red) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(h, &paint);
    RECT client;
    GetClientRect(h, &client);
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    if (!platform::IsRectEmptyish(red)) {
      HBRUSH redBrush = CreateSolidBrush(RGB(255, 0, 0));
      FillRect(dc, &red, redBrush);
      DeleteObject(redBrush);
    }
    EndPaint(h, &paint);
  }
};

// The pixels of a window's picture and of the screen begin on 64-byte boundaries, also after
// the window's size changed, as every picture's do.
TEST_F(WindowTest, WindowsAndTheScreenBeginOnA64ByteBoundary) {
  auto aligned = [](const void* memory) { return reinterpret_cast<uintptr_t>(memory) % 64 == 0; };
  auto windowMemory = [](HWND h) {
    HDC dc = GetDC(h);
    const void* memory = platform::ToDC(dc)->target->Row(0);
    ReleaseDC(h, dc);
    return memory;
  };
  HWND w = Top(3, 5, 17, 9);
  HWND child = Child(w, 1, 1, 5, 3);
  EXPECT_TRUE(aligned(windowMemory(w)));
  EXPECT_TRUE(aligned(windowMemory(child)));
  for (const SIZE size : {SIZE{641, 3}, SIZE{1, 1}, SIZE{320, 240}}) {
    MoveWindow(w, 0, 0, size.cx, size.cy, TRUE);
    EXPECT_TRUE(aligned(windowMemory(w))) << size.cx << " x " << size.cy;
  }
  device.PumpMessages();
  EXPECT_TRUE(aligned(device.Screen().Row(0)));
}

TEST_F(ComposeTest, AWindowAboveStaysWholeWhileTheOneBelowPaints) {
  HWND board = Top(0, 0, 300, 300);
  HWND dialog = Top(100, 100, 100, 100);
  colours[board] = RGB(0, 128, 0);
  colours[dialog] = RGB(0, 0, 255);
  device.PumpMessages();
  for (COLORREF c : {RGB(255, 0, 0), RGB(255, 255, 0)}) {
    colours[board] = c;  // the board animates under the dialog
    InvalidateRect(board, nullptr, FALSE);
    device.PumpMessages();
    EXPECT_EQ(ScreenPixel(device, 150, 150), 0x0000FFu);
    EXPECT_EQ(ScreenPixel(device, 50, 50), platform::PixelFromColour(c) & 0xFFFFFFu);
  }
  log.clear();
  ShowWindow(dialog, SW_HIDE);
  EXPECT_EQ(ScreenPixel(device, 150, 150), 0xFFFF00u)
      << "the board's own pixels, without a repaint";
  EXPECT_TRUE(Of(WM_PAINT, board).empty());
  ShowWindow(dialog, SW_SHOW);
  DestroyWindow(dialog);
  EXPECT_EQ(ScreenPixel(device, 150, 150), 0xFFFF00u);
}

TEST_F(ComposeTest, AChildLiesOverItsParentAndIsCutAtItsClientArea) {
  HWND parent = Top(0, 0, 200, 200);
  HWND child = Child(parent, 150, 150, 100, 100, 1);  // reaches beyond the parent
  colours[parent] = RGB(0, 255, 0);
  colours[child] = RGB(255, 0, 255);
  device.PumpMessages();
  InvalidateRect(parent, nullptr, FALSE);
  device.PumpMessages();
  EXPECT_EQ(ScreenPixel(device, 160, 160), 0xFF00FFu);
  EXPECT_EQ(ScreenPixel(device, 140, 140), 0x00FF00u);
  EXPECT_EQ(ScreenPixel(device, 210, 160), 0x000000u) << "nothing of the child outside its parent";
}

// Where windows overlap, every pixel of the screen shows the uppermost window there, however
// the windows above cut the rows of those below (in the middle, over either edge, over one
// another, a child and a window over both), and a change shows only where it is not covered.
TEST_F(ComposeTest, OverlappingWindowsShowTheUppermostPixelEverywhere) {
  struct Part {
    RECT rect;   // on the screen; the first is the board, a top-level window
    bool child;  // of the board, else a top-level window above those before
    COLORREF colour;
  };
  struct Case {
    const char* what;
    std::vector<Part> parts;  // lowest first
  };
  const Case cases[] = {
      {"one window in the middle of the rows",
       {{{0, 0, 200, 100}, false, RGB(0, 255, 0)}, {{50, 20, 90, 50}, false, RGB(0, 0, 255)}}},
      {"two windows, one over the other's edge",
       {{{0, 0, 200, 100}, false, RGB(0, 255, 0)},
        {{20, 10, 80, 50}, false, RGB(0, 0, 255)},
        {{60, 30, 140, 70}, false, RGB(255, 0, 255)}}},
      {"windows over both edges of the board",
       {{{30, 0, 130, 100}, false, RGB(0, 255, 0)},
        {{0, 20, 50, 30}, false, RGB(0, 0, 255)},
        {{110, 40, 170, 50}, false, RGB(255, 255, 0)}}},
      {"a child, and a window over it and its parent",
       {{{0, 0, 200, 120}, false, RGB(0, 255, 0)},
        {{40, 40, 120, 70}, true, RGB(255, 0, 0)},
        {{100, 50, 160, 110}, false, RGB(0, 0, 255)}}},
  };
  constexpr LONG kWidth = 220, kHeight = 130;  // every case lies within
  // Each window in its colour with a stripe at every seventh column of its own, so a part of a
  // row shown from the wrong place in its window shows.
  constexpr COLORREF kStripe = RGB(0x84, 0, 0);
  handler = [this](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(h, &paint);
    RECT client;
    GetClientRect(h, &client);
    HBRUSH brush = CreateSolidBrush(colours[h]);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    HBRUSH stripe = CreateSolidBrush(kStripe);
    for (LONG x = 0; x < client.right; x += 7) {
      const RECT column{x, 0, x + 1, client.bottom};
      FillRect(dc, &column, stripe);
    }
    DeleteObject(stripe);
    EndPaint(h, &paint);
    return 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<HWND> windows;
    for (const Part& part : c.parts) {
      const RECT& r = part.rect;
      HWND w = part.child ? Child(windows[0], r.left - c.parts[0].rect.left,
                                  r.top - c.parts[0].rect.top, r.right - r.left, r.bottom - r.top)
                          : Top(r.left, r.top, r.right - r.left, r.bottom - r.top);
      colours[w] = part.colour;
      windows.push_back(w);
    }
    device.Advance(20);
    device.PumpMessages();
    for (const COLORREF board : {RGB(0, 255, 0), RGB(255, 255, 255), RGB(0, 255, 255)}) {
      SCOPED_TRACE(board);
      colours[windows[0]] = board;
      const platform::Surface before = device.Screen();
      RECT changed{0, 0, 0, 0};
      device.SetPresentHook([&](const platform::Surface&, const RECT& r) { changed = r; });
      device.Advance(20);
      InvalidateRect(windows[0], nullptr, TRUE);  // its child too
      device.PumpMessages();
      device.SetPresentHook(nullptr);
      const platform::Surface after = device.Screen();
      for (LONG y = 0; y < kHeight; ++y) {
        for (LONG x = 0; x < kWidth; ++x) {
          uint32_t expected = 0x000000u;  // the desktop
          for (size_t i = 0; i < c.parts.size(); ++i) {
            const RECT& r = c.parts[i].rect;
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
              const COLORREF shown = (x - r.left) % 7 == 0 ? kStripe : colours[windows[i]];
              expected = platform::PixelFromColour(shown) & 0xFFFFFFu;
            }
          }
          ASSERT_EQ(after.Row(y)[x] & 0xFFFFFFu, expected) << x << ", " << y;
          const bool inside =
              x >= changed.left && x < changed.right && y >= changed.top && y < changed.bottom;
          if (!inside) {
            ASSERT_EQ(after.Row(y)[x], before.Row(y)[x]) << x << ", " << y;
          }
        }
      }
    }
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) DestroyWindow(*it);
    device.PumpMessages();
  }
}

TEST_F(ComposeTest, TheScreenIsPresentedOnlyWhenSomethingChanged) {
  HWND w = Top(0, 0, 100, 100);
  device.PumpMessages();
  const int presents = device.PresentCount();
  device.PumpMessages();
  device.Advance(1000);
  device.PumpMessages();
  EXPECT_EQ(device.PresentCount(), presents);
  InvalidateRect(w, nullptr, FALSE);
  device.PumpMessages();
  EXPECT_EQ(device.PresentCount(), presents + 1);
}

// The back end is told which part of the screen a frame may have changed: only the painted
// window's part, and outside it the screen is as it was (the SDL back end uploads no more).
TEST_F(ComposeTest, EachFrameTellsTheBackEndWhatItMayHaveChanged) {
  HWND left = Top(0, 0, 100, 100);
  HWND right = Top(200, 50, 60, 40);
  device.PumpMessages();
  std::vector<RECT> changes;
  platform::Surface before = device.Screen();
  device.SetPresentHook([&](const platform::Surface& screen, const RECT& changed) {
    changes.push_back(changed);
    for (LONG y = 0; y < screen.height; ++y) {
      for (LONG x = 0; x < screen.width; ++x) {
        const bool inside =
            x >= changed.left && x < changed.right && y >= changed.top && y < changed.bottom;
        if (!inside) {
          ASSERT_EQ(screen.Row(y)[x], before.Row(y)[x]) << x << ", " << y;
        }
      }
    }
    before = screen;
  });
  colours[right] = RGB(0, 0, 255);
  device.Advance(20);
  InvalidateRect(right, nullptr, FALSE);
  device.PumpMessages();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].left, 200);
  EXPECT_EQ(changes[0].top, 50);
  EXPECT_EQ(changes[0].right, 260);
  EXPECT_EQ(changes[0].bottom, 90);
  colours[left] = RGB(255, 0, 0);
  device.Advance(20);
  const RECT corner{10, 20, 30, 40};
  InvalidateRect(left, &corner, FALSE);
  device.PumpMessages();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].left, 10);
  EXPECT_EQ(changes[1].top, 20);
  EXPECT_EQ(changes[1].right, 30);
  EXPECT_EQ(changes[1].bottom, 40);
  device.SetPresentHook(nullptr);
}

// Of what a frame may have changed, the back end is told only the rows where a pixel of the
// screen differs from the frame before; a frame that changed no pixel tells it nothing, and a
// change under a window above it is no change at all. The same with a screen DC out, when
// frames go through the 32-bit screen.
TEST_F(ComposeTest, TheBackEndIsToldOnlyTheRowsThatChanged) {
  struct Case {
    const char* what;
    COLORREF board;    // the board's colour at this paint
    RECT stripe;       // a part of the board painted red over it, or empty
    RECT invalidated;  // of the board's client area
    RECT expected;     // on the screen
  };
  const Case cases[] = {
      {"painted again the same", RGB(255, 255, 255), {}, {0, 0, 100, 100}, {}},
      {"a stripe of rows",
       RGB(255, 255, 255),
       {0, 10, 100, 15},
       {0, 0, 100, 100},
       {0, 10, 100, 15}},
      {"the same stripe again", RGB(255, 255, 255), {0, 10, 100, 15}, {0, 0, 100, 100}, {}},
      {"a stripe within the invalidated columns",
       RGB(255, 255, 255),
       {40, 60, 50, 62},
       {30, 0, 70, 100},
       {30, 10, 70, 62}},  // and the earlier stripe painted over there
      {"a change wholly under the window above", RGB(0, 255, 0), {}, {25, 35, 55, 45}, {}},
      {"the whole board", RGB(0, 255, 0), {}, {0, 0, 100, 100}, {0, 0, 100, 100}},
  };
  for (const bool screenDC : {false, true}) {
    HWND board = Top(0, 0, 100, 100);
    HWND above = Top(20, 30, 40, 20);
    colours[board] = RGB(255, 255, 255);
    colours[above] = RGB(0, 0, 255);
    RECT stripe{};
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m != WM_PAINT) return std::nullopt;
      PaintWithRedPart(h, colours[h], h == board ? stripe : RECT{});
      return 0;
    };
    device.Advance(20);
    device.PumpMessages();
    HDC screen = screenDC ? GetDC(nullptr) : nullptr;
    std::vector<RECT> changes;
    device.SetPresentHook(
        [&](const platform::Surface&, const RECT& changed) { changes.push_back(changed); });
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (screenDC ? ", a screen DC out" : ""));
      colours[board] = c.board;
      stripe = c.stripe;
      changes.clear();
      device.Advance(20);
      InvalidateRect(board, &c.invalidated, FALSE);
      device.PumpMessages();
      ASSERT_EQ(changes.size(), 1u) << "a frame is presented for every paint";
      const RECT& got = changes[0];
      if (platform::IsRectEmptyish(c.expected)) {
        EXPECT_TRUE(platform::IsRectEmptyish(got))
            << got.left << "," << got.top << "," << got.right << "," << got.bottom;
      } else {
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.right, c.expected.right);
        EXPECT_EQ(got.bottom, c.expected.bottom);
      }
    }
    device.SetPresentHook(nullptr);
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    DestroyWindow(above);
    DestroyWindow(board);
    device.PumpMessages();
  }
}

// The columns the back end is told hold every changed pixel and not much more (blocks of a
// few pixels), however wide the invalidated part: a repaint that changes a few pixels of a
// wide window uploads those.
TEST_F(ComposeTest, TheBackEndIsToldTheColumnsThatChangedToAFewPixels) {
  struct Case {
    const char* what;
    RECT square;  // painted red over the white window, then white again
  };
  const Case cases[] = {
      {"a square in the middle", {70, 40, 80, 45}},
      {"one pixel", {133, 7, 134, 8}},
      {"at the left edge", {0, 90, 3, 92}},
      {"at the right edge, past the last whole block", {197, 10, 203, 12}},
      {"a whole row", {0, 50, 203, 51}},
  };
  constexpr LONG kSlack = 15;    // a block's pixels beyond a change, each side at most
  HWND w = Top(0, 0, 203, 100);  // a width no block size divides
  RECT square{};
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    PaintWithRedPart(h, RGB(255, 255, 255), square);
    return 0;
  };
  device.PumpMessages();
  std::vector<RECT> changes;
  device.SetPresentHook(
      [&](const platform::Surface&, const RECT& changed) { changes.push_back(changed); });
  for (const Case& c : cases) {
    for (const bool shown : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (shown ? ", painted" : ", painted over"));
      square = shown ? c.square : RECT{};
      changes.clear();
      device.Advance(20);
      InvalidateRect(w, nullptr, FALSE);
      device.PumpMessages();
      ASSERT_EQ(changes.size(), 1u);
      const RECT& got = changes[0];
      const RECT inside = platform::IntersectRects(c.square, RECT{0, 0, 203, 100});
      EXPECT_EQ(got.top, inside.top);
      EXPECT_EQ(got.bottom, inside.bottom);
      EXPECT_LE(got.left, inside.left);
      EXPECT_GE(got.right, inside.right);
      EXPECT_GE(got.left, inside.left - kSlack);
      EXPECT_LE(got.right, inside.right + kSlack);
    }
  }
  device.SetPresentHook(nullptr);
}

// Frames are reduced from the windows straight into the presented screen while no screen DC
// is out: a screen DC taken afterwards still reads and shows the screen as it is.
TEST_F(ComposeTest, AScreenDCReadsTheScreenAsShownAfterFramesWentPast) {
  HWND w = Top(0, 0, 100, 100);
  colours[w] = RGB(0, 128, 0);
  device.PumpMessages();
  for (COLORREF c : {RGB(255, 0, 0), RGB(0, 0, 255)}) {
    colours[w] = c;
    device.Advance(20);
    InvalidateRect(w, nullptr, FALSE);
    device.PumpMessages();
  }
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetPixel(screen, 50, 50), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(screen, 150, 50), RGB(0, 0, 0));  // the desktop
  // While the screen DC is out, frames go through the 32-bit screen it reads.
  colours[w] = RGB(255, 255, 0);
  device.Advance(20);
  InvalidateRect(w, nullptr, FALSE);
  device.PumpMessages();
  EXPECT_EQ(GetPixel(screen, 50, 50), RGB(255, 255, 0));
  EXPECT_EQ(ScreenPixel(device, 50, 50), 0xFFFF00u);
  ReleaseDC(nullptr, screen);
}

// Ticks whose handlers take longer than their interval never let the loop sleep: each paint
// is still shown before the next tick.
TEST_F(ComposeTest, PaintsAreShownEvenWhenTheTicksNeverLetTheLoopSleep) {
  HWND w = Top(0, 0, 100, 100);
  device.PumpMessages();
  int ticks = 0;
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_TIMER) {
      device.Advance(20);  // a slow handler of a 10 ms timer
      ++ticks;
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
    if (m == WM_PAINT) {
      PaintWith(h, RGB(static_cast<BYTE>(ticks), 0, 0));
      return 0;
    }
    return std::nullopt;
  };
  SetTimer(w, 1, 10, nullptr);
  device.Advance(10);
  const int presents = device.PresentCount();
  MSG msg;
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
    DispatchMessageW(&msg);
  }
  EXPECT_EQ(ticks, 20);
  EXPECT_GE(device.PresentCount() - presents, ticks - 1) << "one frame for every paint";
}

TEST_F(ComposeTest, ScreenshotIsAPngOfTheScreen) {
  Top(0, 0, 100, 100);
  device.PumpMessages();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("dravik-window-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "screen.png").string();
  ASSERT_TRUE(device.SavePng(path));
  std::ifstream in(path, std::ios::binary);
  std::string head(24, '\0');
  in.read(head.data(), 24);
  EXPECT_EQ(head.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(head[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(head[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(head[at + 2])) << 8) |
           static_cast<uint8_t>(head[at + 3]);
  };
  EXPECT_EQ(be32(16), 640u);
  EXPECT_EQ(be32(20), 480u);
  EXPECT_FALSE(device.SavePng((folder / "missing" / "screen.png").string()));
  in.close();
  std::filesystem::remove_all(folder);
}

class DepthTest : public WindowTest, public ::testing::WithParamInterface<int> {
 protected:
  static platform::ScreenConfig WithDepth(int bits) {
    platform::ScreenConfig config;
    config.bitsPerPixel = bits;
    return config;
  }
  DepthTest() : WindowTest(WithDepth(GetParam())) {}
};

// What the screen shows of one colour at each depth.
uint32_t Expected(int bits, COLORREF c) {
  const uint32_t grey = (GetRValue(c) * 77u + GetGValue(c) * 150u + GetBValue(c) * 29u) >> 8;
  switch (bits) {
    case 1:
      return grey >= 128 ? 0xFFFFFFu : 0;
    case 2: {
      // The nearest of the palette's four greys.
      uint32_t best = 0;
      for (uint32_t level : {0u, 128u, 192u, 255u}) {
        const auto gap = [grey](uint32_t l) { return grey > l ? grey - l : l - grey; };
        if (gap(level) < gap(best)) best = level;
      }
      return best * 0x010101u;
    }
    case 4: {
      uint32_t best = 0;
      for (uint32_t level = 0; level <= 255; level += 17) {
        const auto gap = [grey](uint32_t l) { return grey > l ? grey - l : l - grey; };
        if (gap(level) < gap(best)) best = level;
      }
      return best * 0x010101u;
    }
    default:
      return platform::PixelFromColour(c) & 0xFFFFFFu;
  }
}

TEST_P(DepthTest, TheScreenShowsTheDevicesDepth) {
  const int bits = GetParam();
  EXPECT_EQ(GetDeviceCaps(GetDC(nullptr), BITSPIXEL), bits);
  HWND w = Top(0, 0, 100, 100);
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    PaintWith(h, colour);
    return 0;
  };
  for (COLORREF c :
       {RGB(100, 100, 100), RGB(200, 30, 90), RGB(255, 255, 255), RGB(0, 0, 0), RGB(64, 128, 192),
        RGB(128, 128, 128), RGB(192, 192, 192), RGB(240, 240, 240), RGB(9, 9, 9)}) {
    colour = c;
    InvalidateRect(w, nullptr, FALSE);
    device.PumpMessages();
    EXPECT_EQ(ScreenPixel(device, 50, 50), Expected(bits, c))
        << bits << " bits, colour " << std::hex << c;
  }
}

INSTANTIATE_TEST_SUITE_P(GreyAndColour, DepthTest, ::testing::Values(1, 2, 4, 24));

// Every pixel of rows of every width from 1 to 40, each pixel a colour of its own, shows as the
// depth shows that colour: the reduction of a row takes whole blocks of pixels at a time, and
// its last few (or a row narrower than a block) must come out the same.
class SpanWidthTest : public DepthTest {};

uint32_t ExpectedAnyDepth(int bits, COLORREF c) {
  const uint32_t pixel = platform::PixelFromColour(c);
  const uint32_t grey = (GetRValue(c) * 77u + GetGValue(c) * 150u + GetBValue(c) * 29u) >> 8;
  switch (bits) {
    case 2:
      // Halfway between two greys (64, 160) takes the lighter.
      return (grey < 64 ? 0u : grey < 160 ? 128u : grey < 224 ? 192u : 255u) * 0x010101u;
    case 8: {
      const auto& palette = platform::wm::EightBitPalette();
      return palette[platform::wm::NearestPaletteIndex(pixel)];
    }
    case 16: {
      const uint32_t r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
      return (((r & 0xF8u) | (r >> 5)) << 16) | (((g & 0xFCu) | (g >> 6)) << 8) |
             ((b & 0xF8u) | (b >> 5));
    }
    default:
      return Expected(bits, c);
  }
}

COLORREF ColourAt(int width, int x, int y) {
  const auto channel = [](int value) { return static_cast<BYTE>(value & 0xFF); };
  return RGB(channel(x * 37 + width * 11), channel(x * 91 + y * 53),
             channel(x * 13 + width * 7 + y * 29));
}

TEST_P(SpanWidthTest, EveryPixelOfRowsOfEveryWidthShowsAtTheDepth) {
  const int bits = GetParam();
  constexpr int kWidest = 40;
  constexpr int kRows = 3;
  std::map<HWND, int> widths;
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(h, &paint);
    const int width = widths[h];
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < width; ++x) SetPixel(dc, x, y, ColourAt(width, x, y));
    }
    EndPaint(h, &paint);
    return 0;
  };
  for (int width = 1; width <= kWidest; ++width) {
    // Each at its own column offset, so the rows start at every position of a block.
    widths[Top(width % 17, (width - 1) * (kRows + 1), width, kRows)] = width;
  }
  device.PumpMessages();
  for (int width = 1; width <= kWidest; ++width) {
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < width; ++x) {
        ASSERT_EQ(ScreenPixel(device, width % 17 + x, (width - 1) * (kRows + 1) + y),
                  ExpectedAnyDepth(bits, ColourAt(width, x, y)))
            << bits << " bits, width " << width << ", pixel " << x << ", " << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, SpanWidthTest, ::testing::Values(1, 2, 4, 8, 16, 24));

// A window of one colour on a screen of `bits`, and the pixel the screen shows at its middle.
uint32_t PixelShownOn(int bits, COLORREF c) {
  platform::ScreenConfig config;
  config.bitsPerPixel = bits;
  platform::HeadlessDevice device(config);
  static COLORREF painted = 0;
  painted = c;
  WNDCLASSW wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_PAINT) {
      PaintWith(h, painted);
      return 0;
    }
    return DefWindowProcW(h, m, w, l);
  };
  wc.lpszClassName = u"Grey";
  RegisterClassW(&wc);
  CreateWindowExW(0, u"Grey", u"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                  nullptr);
  device.PumpMessages();
  return ScreenPixel(device, 5, 5);
}

// The grey a screen of `bits` shows for a window of one colour.
uint32_t ShownOn(int bits, COLORREF c) { return PixelShownOn(bits, c) & 0xFFu; }

TEST(WindowDepth, GreyScreensShowTheNearestGreyAndKeepTheSystemGreysApart) {
  struct Case {
    int bits;
    COLORREF colour;
    uint32_t grey;
  };
  const Case cases[] = {
      // Four greys: black, dark grey, light grey, white. Light-grey marks over white stay seen.
      {2, RGB(0, 0, 0), 0},
      {2, RGB(128, 128, 128), 128},
      {2, RGB(192, 192, 192), 192},
      {2, RGB(255, 255, 255), 255},
      {2, RGB(100, 100, 100), 128},
      {2, RGB(232, 232, 232), 255},
      {2, RGB(40, 40, 40), 0},
      // Sixteen even greys.
      {4, RGB(192, 192, 192), 187},
      {4, RGB(128, 128, 128), 136},
      {4, RGB(255, 255, 255), 255},
      {4, RGB(9, 9, 9), 17},
      {4, RGB(8, 8, 8), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownOn(c.bits, c.colour), c.grey)
        << c.bits << " bits, grey " << static_cast<int>(GetRValue(c.colour));
  }
}

TEST(WindowDepth, EightBitScreensShowTheNearestColourOfTheSystemPalette) {
  const struct {
    COLORREF painted;
    uint32_t shown;  // 0xRRGGBB
  } cases[] = {
      // The static colours show as they are: the tiles' grey, the greys, black and white.
      {RGB(192, 192, 192), 0xC0C0C0u},
      {RGB(128, 128, 128), 0x808080u},
      {RGB(0, 0, 0), 0x000000u},
      {RGB(255, 255, 255), 0xFFFFFFu},
      {RGB(0, 128, 0), 0x008000u},
      {RGB(255, 251, 240), 0xFFFBF0u},
      {RGB(160, 160, 164), 0xA0A0A4u},
      {RGB(166, 202, 240), 0xA6CAF0u},
      // The board's green takes the dark green beside it, not a grey-blue or a cube green.
      {RGB(0, 127, 0), 0x008000u},
      // Others the nearest of the cube and the greys.
      {RGB(200, 30, 90), 0xCC3366u},
      {RGB(100, 100, 100), 0x666666u},
      {RGB(20, 20, 20), 0x181818u},
      {RGB(240, 240, 240), 0xF3F3F3u},
      {RGB(255, 128, 0), 0xFF9900u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PixelShownOn(8, c.painted), c.shown) << std::hex << c.painted;
  }
}

TEST(WindowDepth, TheEightBitPaletteHoldsTheStaticColoursInTheirPlacesAndShowsEachEntryAsItIs) {
  const auto& palette = platform::wm::EightBitPalette();
  const struct {
    size_t index;
    uint32_t colour;
  } statics[] = {{0, 0x000000u},   {1, 0x800000u},   {2, 0x008000u},   {3, 0x808000u},
                 {4, 0x000080u},   {5, 0x800080u},   {6, 0x008080u},   {7, 0xC0C0C0u},
                 {8, 0xC0DCC0u},   {9, 0xA6CAF0u},   {246, 0xFFFBF0u}, {247, 0xA0A0A4u},
                 {248, 0x808080u}, {249, 0xFF0000u}, {250, 0x00FF00u}, {251, 0xFFFF00u},
                 {252, 0x0000FFu}, {253, 0xFF00FFu}, {254, 0x00FFFFu}, {255, 0xFFFFFFu}};
  for (const auto& s : statics) EXPECT_EQ(palette[s.index], s.colour) << s.index;
  for (size_t i = 0; i < palette.size(); ++i) {
    EXPECT_EQ(palette[platform::wm::NearestPaletteIndex(0xFF000000u | palette[i])], palette[i])
        << i;
  }
}

TEST(WindowDepth, FiveSixFiveKeepsTheHighBits) {
  // 0x13 -> 00010 -> 0x10; 0x57 -> 010101 -> 0x55; 0xFF stays.
  EXPECT_EQ(PixelShownOn(16, RGB(0x13, 0x57, 0xFF)), 0x1055FFu);
}

}  // namespace
}  // namespace window_test
