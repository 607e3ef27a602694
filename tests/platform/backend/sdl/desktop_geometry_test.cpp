// The desktop window and the device's screen: zoom, placement, pen positions, keys and text.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/backend/sdl/desktop_geometry.h"
#include "platform/backend/sdl/sdl_keys.h"
#include "platform/window.h"

namespace platform {
namespace {

struct PenCase {
  int32_t desktopX, desktopY;
  int32_t deviceX, deviceY;
};

TEST(DeviceGeometry, ThePensCoordinatesAtZoomThree) {
  // A 640 x 480 screen in a 1920 x 1440 window: each device pixel is a 3 x 3 block.
  const PenCase cases[] = {
      {0, 0, 0, 0},
      {2, 2, 0, 0},
      {3, 2, 1, 0},
      {5, 6, 1, 2},
      {300, 151, 100, 50},
      {1919, 1439, 639, 479},
      // Dragged off the window while pressed: held on the screen's edge.
      {1920, 1440, 639, 479},
      {5000, 20, 639, 6},
      {-1, -1, 0, 0},
      {-300, 9, 0, 3},
  };
  for (const PenCase& c : cases) {
    DevicePoint point = PenFromDesktop(c.desktopX, c.desktopY, 3, 640, 480);
    EXPECT_EQ(point.x, c.deviceX) << c.desktopX << "," << c.desktopY;
    EXPECT_EQ(point.y, c.deviceY) << c.desktopX << "," << c.desktopY;
  }
}

TEST(DeviceGeometry, TouchFractionsBecomeDevicePixels) {
  struct TouchCase {
    float x, y;
    int32_t deviceX, deviceY;
  };
  const TouchCase cases[] = {
      {0.0f, 0.0f, 0, 0},     {0.5f, 0.25f, 120, 80}, {0.999f, 0.999f, 239, 319},
      {1.0f, 1.0f, 239, 319}, {-0.2f, 1.7f, 0, 319},  {NAN, INFINITY, 0, 0},
  };
  for (const TouchCase& c : cases) {
    DevicePoint point = PenFromTouch(c.x, c.y, 240, 320);
    EXPECT_EQ(point.x, c.deviceX) << c.x << "," << c.y;
    EXPECT_EQ(point.y, c.deviceY) << c.x << "," << c.y;
  }
}

TEST(DeviceGeometry, TheZoomIsTheLargestWholeScaleThatFits) {
  EXPECT_EQ(FittingZoom(640, 480, 1920, 1040, 16), 2);  // a desktop with a panel
  EXPECT_EQ(FittingZoom(640, 480, 1920, 1440, 16), 3);  // exactly three times
  EXPECT_EQ(FittingZoom(240, 320, 3840, 2100, 16), 6);
  EXPECT_EQ(FittingZoom(640, 480, 600, 400, 16), 1);   // too small: still shown at 1
  EXPECT_EQ(FittingZoom(64, 64, 4096, 4096, 16), 16);  // held at the largest zoom
  EXPECT_EQ(FittingZoom(640, 480, 0, 0, 16), 1);
}

TEST(DeviceGeometry, TheDefaultZoomFitsTheDesktopOrFollowsItsScale) {
  struct ZoomCase {
    int32_t areaWidth, areaHeight;
    int scale;
    int zoom;
  };
  const ZoomCase cases[] = {
      {1920, 1040, 1, 3},  // a 240 x 320 screen on an ordinary desktop with a panel
      {3840, 2100, 2, 6},  // a HiDPI desktop counted in pixels: more than its scale
      {1920, 1050, 2, 3},  // the same desktop counted in its own units
      {700, 600, 3, 1},    // a scale that does not fit gives way to the area
      {0, 0, 2, 2},        // the area unknown: the desktop's scale
      {-1, 900, 40, 16},   // ... held at the largest zoom
      {0, 0, 0, 1},
  };
  for (const ZoomCase& c : cases) {
    EXPECT_EQ(DefaultZoom(240, 320, c.areaWidth, c.areaHeight, c.scale, 16), c.zoom)
        << c.areaWidth << "x" << c.areaHeight << " at scale " << c.scale;
  }
}

TEST(DeviceGeometry, TheDesktopsScaleFactorIsAWholeNumber) {
  struct ScaleCase {
    const char* gdk;
    const char* qt;
    float dpi;
    int scale;
  };
  const ScaleCase cases[] = {
      {nullptr, nullptr, 0.0f, 1},  // nothing known
      {"2", "3", 288.0f, 2},        // GDK_SCALE first
      {"0", "1.5", 0.0f, 2},        // not a scale: the next source; 1.5 rounds up
      {"2x", "1.25", 0.0f, 1},     {"", "abc", 192.0f, 2},  // the display's 192 dpi is twice 96
      {nullptr, "nan", 144.0f, 2}, {nullptr, "-2", 100.0f, 1},
      {nullptr, nullptr, NAN, 1},  {"99", nullptr, 0.0f, 16},  // held at a sane largest
  };
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(DesktopScaleFactor(c.gdk, c.qt, c.dpi), c.scale)
        << (c.gdk ? c.gdk : "unset") << " / " << (c.qt ? c.qt : "unset") << " / " << c.dpi;
  }
}

TEST(DeviceGeometry, WholeZoomsOnlyCentreTheLargestZoomTheWindowHolds) {
  struct PlacementCase {
    int32_t areaWidth, areaHeight;
    ScreenPlacement placement;
  };
  // A 96 x 64 screen.
  const PlacementCase cases[] = {
      {192, 128, {2, 0, 0, 192, 128, 192, 128}},       // exactly the zoom: no border
      {300, 200, {3, 6, 4, 300, 200, 288, 192}},       // border on all sides
      {1280, 300, {4, 448, 22, 1280, 300, 384, 256}},  // wide: the height decides
      {97, 1000, {1, 0, 468, 97, 1000, 96, 64}},       // an odd pixel over goes to the right
      // Smaller than the screen: shrunk to fit, never cut (the command bar stays in reach).
      {80, 60, {1, 0, 3, 80, 60, 80, 53}},
      {4000, 4000, {16, 1232, 1488, 4000, 4000, 1536, 1024}},  // held at the largest zoom
  };
  for (const PlacementCase& c : cases) {
    ScreenPlacement placement =
        PlaceScreen(96, 64, c.areaWidth, c.areaHeight, 16, ScaleMode::Whole);
    EXPECT_EQ(placement.zoom, c.placement.zoom) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(placement.left, c.placement.left) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(placement.top, c.placement.top) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(placement.width, c.placement.width) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(placement.height, c.placement.height) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_TRUE(placement == c.placement) << c.areaWidth << "x" << c.areaHeight;
  }
}

TEST(DeviceGeometry, SmoothScalingFillsTheWindowsNarrowerSideCentred) {
  struct PlacementCase {
    int32_t screenWidth, screenHeight, areaWidth, areaHeight;
    ScreenPlacement placement;
    bool whole;
  };
  const PlacementCase cases[] = {
      // Full screen on 1366 x 768: 1024 x 768 (1.6 times), centred with 171 columns each side.
      {640, 480, 1366, 768, {1, 171, 0, 1366, 768, 1024, 768}, false},
      {640, 480, 1920, 1080, {2, 240, 0, 1920, 1080, 1440, 1080}, false},  // 2.25 times
      {640, 480, 1280, 1024, {2, 0, 32, 1280, 1024, 1280, 960}, true},     // tall: the width
      {640, 480, 1280, 960, {2, 0, 0, 1280, 960, 1280, 960}, true},        // exactly twice
      {640, 480, 1300, 960, {2, 10, 0, 1300, 960, 1280, 960}, true},       // twice, wider
      {240, 320, 1366, 768, {2, 395, 0, 1366, 768, 576, 768}, false},      // a tall screen
      {96, 64, 300, 200, {3, 0, 0, 300, 200, 300, 200}, false},            // 3.125 times
      {96, 64, 301, 200, {3, 0, 0, 301, 200, 300, 200}, false},            // odd pixel right
      {96, 64, 200, 130, {2, 2, 0, 200, 130, 195, 130}, false},
      {96, 64, 80, 60, {1, 0, 3, 80, 60, 80, 53}, false},                    // shrunk to fit
      {96, 64, 4000, 4000, {16, 1232, 1488, 4000, 4000, 1536, 1024}, true},  // largest zoom
      {96, 64, 0, 0, {1, 0, 0, 0, 0, 0, 0}, false},                          // no area yet
  };
  for (const PlacementCase& c : cases) {
    const ScreenPlacement placement =
        PlaceScreen(c.screenWidth, c.screenHeight, c.areaWidth, c.areaHeight, 16);
    const auto label = [&] {
      return ::testing::Message() << c.screenWidth << "x" << c.screenHeight << " in " << c.areaWidth
                                  << "x" << c.areaHeight;
    };
    EXPECT_EQ(placement.zoom, c.placement.zoom) << label();
    EXPECT_EQ(placement.left, c.placement.left) << label();
    EXPECT_EQ(placement.top, c.placement.top) << label();
    EXPECT_EQ(placement.width, c.placement.width) << label();
    EXPECT_EQ(placement.height, c.placement.height) << label();
    EXPECT_TRUE(placement == c.placement) << label();
    EXPECT_EQ(IsWholeZoom(placement, c.screenWidth, c.screenHeight), c.whole) << label();
    // Where both modes show whole blocks they agree pixel for pixel.
    if (c.whole) {
      EXPECT_TRUE(placement == PlaceScreen(c.screenWidth, c.screenHeight, c.areaWidth, c.areaHeight,
                                           16, ScaleMode::Whole))
          << label();
    }
  }
}

TEST(DeviceGeometry, ARequestedZoomLargerThanTheDesktopGivesWayToTheLargestThatFits) {
  struct ZoomCase {
    int requested;
    int32_t areaWidth, areaHeight;
    int zoom;
  };
  // A 640 x 480 screen.
  const ZoomCase cases[] = {
      {16, 800, 600, 1},   // a small desktop
      {3, 1366, 738, 1},   // 1366 x 768 with a panel: three times is far too tall
      {3, 1920, 1440, 3},  // exactly fits
      {3, 1919, 1440, 2}, {2, 3840, 2100, 2},  // fits with room: as asked
      {16, 320, 200, 1},                       // even zoom 1 is too large: 1, the window's least
      {5, 0, 0, 5},                            // the area unknown: as asked
  };
  for (const ZoomCase& c : cases) {
    EXPECT_EQ(RequestedZoomThatFits(c.requested, 640, 480, c.areaWidth, c.areaHeight), c.zoom)
        << "--zoom " << c.requested << " on " << c.areaWidth << "x" << c.areaHeight;
  }
}

// A screen larger than the desktop's usable area opens shrunk to the largest size of its shape
// that fits, and cannot be made larger than the area by its smallest size; one that fits opens
// as it always did.
TEST(DeviceGeometry, AScreenLargerThanTheDesktopOpensShrunkToFitIt) {
  struct OpeningCase {
    const char* what;
    int32_t screenWidth, screenHeight;
    int32_t areaWidth, areaHeight;
    int requested;  // --zoom; 0: none given
    WindowOpening opening;
  };
  // The desktop's scale factor is 2 throughout: it shows only where the area is unknown.
  const OpeningCase cases[] = {
      {"fits, no zoom", 640, 480, 1366, 768, 0, {1, 640, 480, 640, 480, false}},
      {"fits twice, no zoom", 640, 480, 1920, 1040, 0, {2, 1280, 960, 640, 480, false}},
      {"fits, zoom given", 640, 480, 1920, 1040, 1, {1, 640, 480, 640, 480, false}},
      {"fits, zoom too large", 640, 480, 1366, 768, 16, {1, 640, 480, 640, 480, false}},
      {"fits exactly", 1366, 768, 1366, 768, 0, {1, 1366, 768, 1366, 768, false}},
      {"both too large", 1920, 1080, 1366, 768, 0, {1, 1365, 768, 1365, 768, true}},
      {"both, zoom given", 1920, 1080, 1366, 768, 3, {1, 1365, 768, 1365, 768, true}},
      {"too wide", 2000, 400, 1366, 768, 0, {1, 1366, 273, 1366, 273, true}},
      {"too wide, zoom given", 2000, 400, 1366, 768, 2, {1, 1366, 273, 1366, 273, true}},
      {"too tall", 400, 1000, 1366, 738, 0, {1, 295, 738, 295, 738, true}},
      {"too tall, zoom given", 400, 1000, 1366, 738, 16, {1, 295, 738, 295, 738, true}},
      {"a square on a small desktop", 4096, 4096, 640, 480, 16, {1, 480, 480, 480, 480, true}},
      {"one pixel too wide", 641, 480, 640, 480, 0, {1, 640, 479, 640, 479, true}},
      {"a sliver of an area", 4096, 64, 10, 768, 0, {1, 10, 1, 10, 1, true}},
      {"area unknown, no zoom", 1920, 1080, 0, 0, 0, {2, 3840, 2160, 1920, 1080, false}},
      {"area unknown, zoom given", 1920, 1080, 0, 0, 3, {3, 5760, 3240, 1920, 1080, false}},
  };
  for (const OpeningCase& c : cases) {
    const WindowOpening opening =
        OpenWindow(c.screenWidth, c.screenHeight, c.areaWidth, c.areaHeight, c.requested, 2, 16);
    EXPECT_EQ(opening, c.opening) << c.what << ": " << opening.zoom << " " << opening.width << "x"
                                  << opening.height << " at least " << opening.minimumWidth << "x"
                                  << opening.minimumHeight;
    if (c.areaWidth > 0) {
      EXPECT_LE(opening.width, c.areaWidth) << c.what;
      EXPECT_LE(opening.height, c.areaHeight) << c.what;
    }
  }
}

// Presses on the edge pixels of cell (0, 0) of the large board (device pixels 16 to 55 across,
// 48 to 87 down) of a 640 x 480 screen shown smoothly in windows of several sizes: the first and
// last desktop pixel showing the cell land in it, their neighbours outside it in the next
// device pixel; the picture's corners are the screen's and the border beside them is not on it.
TEST(DeviceGeometry, ThePenLandsInTheCellWhoseEdgePixelItPressesAtAnyScale) {
  struct EdgeCase {
    int32_t areaWidth, areaHeight;
    int32_t xBefore, xFirst, xLast, xAfter;  // desktop columns around device columns 16 to 55
    int32_t yBefore, yFirst, yLast, yAfter;  // desktop rows around device rows 48 to 87
  };
  const EdgeCase cases[] = {
      {1366, 768, 196, 197, 260, 261, 76, 77, 140, 141},     // full screen: 1.6 times from 171
      {1920, 1080, 275, 276, 365, 366, 107, 108, 197, 198},  // 2.25 times from 240
      {1000, 700, 55, 56, 114, 115, 69, 70, 127, 128},       // a window: 933 x 700 from 33
      {800, 600, 19, 20, 69, 70, 59, 60, 109, 110},          // 1.25 times
      {1280, 960, 31, 32, 111, 112, 95, 96, 175, 176},       // exactly twice: 2 x 2 blocks
  };
  for (const EdgeCase& c : cases) {
    const ScreenPlacement placement = PlaceScreen(640, 480, c.areaWidth, c.areaHeight, 16);
    const auto pen = [&](int32_t x, int32_t y) {
      EXPECT_TRUE(IsOnScreen(x, y, placement, 640, 480)) << x << "," << y;
      const DevicePoint point = PenFromDesktop(x, y, placement, 640, 480);
      return std::pair{point.x, point.y};
    };
    SCOPED_TRACE(::testing::Message() << c.areaWidth << "x" << c.areaHeight);
    const int32_t midY = (c.yFirst + c.yLast) / 2;
    const int32_t midX = (c.xFirst + c.xLast) / 2;
    EXPECT_EQ(pen(c.xBefore, midY).first, 15);
    EXPECT_EQ(pen(c.xFirst, midY).first, 16);
    EXPECT_EQ(pen(c.xLast, midY).first, 55);
    EXPECT_EQ(pen(c.xAfter, midY).first, 56);
    EXPECT_EQ(pen(midX, c.yBefore).second, 47);
    EXPECT_EQ(pen(midX, c.yFirst).second, 48);
    EXPECT_EQ(pen(midX, c.yLast).second, 87);
    EXPECT_EQ(pen(midX, c.yAfter).second, 88);
    EXPECT_EQ(pen(c.xFirst, c.yFirst), std::pair(16, 48));
    EXPECT_EQ(pen(c.xLast, c.yLast), std::pair(55, 87));
    // The picture's own corners, and the border just beyond them.
    const int32_t right = placement.left + placement.width - 1;
    const int32_t bottom = placement.top + placement.height - 1;
    EXPECT_EQ(pen(placement.left, placement.top), std::pair(0, 0));
    EXPECT_EQ(pen(right, bottom), std::pair(639, 479));
    EXPECT_FALSE(IsOnScreen(placement.left - 1, placement.top, placement, 640, 480));
    EXPECT_FALSE(IsOnScreen(right + 1, bottom, placement, 640, 480));
    EXPECT_FALSE(IsOnScreen(right, bottom + 1, placement, 640, 480));
  }
}

TEST(DeviceGeometry, ThePenInAWindowWithABorder) {
  // A 96 x 64 screen at zoom 3 from (6, 4) of a 300 x 200 area.
  const ScreenPlacement placement{3, 6, 4, 300, 200, 288, 192};
  struct BorderCase {
    int32_t desktopX, desktopY;
    bool onScreen;
    int32_t deviceX, deviceY;
  };
  const BorderCase cases[] = {
      {6, 4, true, 0, 0},
      {8, 6, true, 0, 0},
      {9, 7, true, 1, 1},
      {36, 64, true, 10, 20},
      {293, 195, true, 95, 63},
      // On the border: not the screen; a pen pressed on the screen and dragged there stays on
      // the screen's edge.
      {5, 50, false, 0, 15},
      {294, 50, false, 95, 15},
      {100, 3, false, 31, 0},
      {100, 196, false, 31, 63},
      {0, 0, false, 0, 0},
      {299, 199, false, 95, 63},
  };
  for (const BorderCase& c : cases) {
    EXPECT_EQ(IsOnScreen(c.desktopX, c.desktopY, placement, 96, 64), c.onScreen)
        << c.desktopX << "," << c.desktopY;
    DevicePoint point = PenFromDesktop(c.desktopX, c.desktopY, placement, 96, 64);
    EXPECT_EQ(point.x, c.deviceX) << c.desktopX << "," << c.desktopY;
    EXPECT_EQ(point.y, c.deviceY) << c.desktopX << "," << c.desktopY;
  }
}

TEST(DeviceGeometry, WindowUnitsAndTouchFractionsBecomeDesktopPixels) {
  struct UnitCase {
    int32_t position, windowSize, areaSize, desktop;
  };
  const UnitCase units[] = {
      {10, 300, 300, 10},                        // one unit is one pixel
      {10, 300, 600, 20},                        // HiDPI: two pixels a unit
      {299, 300, 600, 598}, {-1, 300, 600, -2},  // left of the window stays left of it
      {7, 200, 300, 10},                         // one and a half pixels a unit: rounded down
      {42, 0, 600, 42},                          // the window's size unknown
  };
  for (const UnitCase& c : units) {
    EXPECT_EQ(DesktopFromWindow(c.position, c.windowSize, c.areaSize), c.desktop)
        << c.position << " of " << c.windowSize << " in " << c.areaSize;
  }
  struct FractionCase {
    float fraction;
    int32_t desktop;
  };
  const FractionCase fractions[] = {
      {0.0f, 0}, {0.5f, 150}, {0.999f, 299}, {1.0f, 300}, {-0.2f, -1}, {1.7f, 300}, {NAN, 0},
  };
  for (const FractionCase& c : fractions) {
    EXPECT_EQ(DesktopFromFraction(c.fraction, 300), c.desktop) << c.fraction;
  }
}

TEST(DeviceGeometry, KeysBecomeVirtualKeyCodes) {
  // SDL's key codes for printable keys are their lower-case characters.
  EXPECT_EQ(VirtualKeyFromSdl('a'), static_cast<uint32_t>('A'));
  EXPECT_EQ(VirtualKeyFromSdl('z'), static_cast<uint32_t>('Z'));
  EXPECT_EQ(VirtualKeyFromSdl('0'), static_cast<uint32_t>('0'));
  EXPECT_EQ(VirtualKeyFromSdl('9'), static_cast<uint32_t>('9'));
  EXPECT_EQ(VirtualKeyFromSdl('\r'), VK_RETURN);
  EXPECT_EQ(VirtualKeyFromSdl('\x1B'), VK_ESCAPE);
  EXPECT_EQ(VirtualKeyFromSdl('\t'), VK_TAB);
  EXPECT_EQ(VirtualKeyFromSdl('\b'), VK_BACK);
  EXPECT_EQ(VirtualKeyFromSdl('\x7F'), VK_DELETE);
  EXPECT_EQ(VirtualKeyFromSdl(' '), VK_SPACE);
  EXPECT_EQ(VirtualKeyFromSdl((1 << 30) | 58), VK_F1);  // a key without a character
  // Every other function key reaches the game too: F2 is New and F10 the menu bar.
  const struct {
    int32_t sdl;
    uint32_t vk;
  } functionKeys[] = {{(1 << 30) | 59, VK_F1 + 1},
                      {(1 << 30) | 66, VK_F1 + 8},
                      {(1 << 30) | 67, VK_F1 + 9},
                      {(1 << 30) | 69, VK_F1 + 11}};
  for (const auto& k : functionKeys) EXPECT_EQ(VirtualKeyFromSdl(k.sdl), k.vk) << k.vk;
  // The keypad's keys move as the arrows, Home, End and the pages do while Num Lock is off;
  // with it on they are digits, typed as text, and no key of their own. SDL's keypad codes are
  // its scan codes 89 (1) to 97 (9) and 99 (the point) with bit 30; Num Lock is 0x1000.
  auto keypadKey = [](int32_t scanCode) { return (1 << 30) | scanCode; };
  constexpr uint32_t kNumLock = 0x1000;
  const struct {
    int32_t scanCode;
    uint32_t vk;
  } keypad[] = {{92, VK_LEFT}, {94, VK_RIGHT}, {96, VK_UP},   {90, VK_DOWN},   {95, VK_HOME},
                {89, VK_END},  {97, VK_PRIOR}, {91, VK_NEXT}, {99, VK_DELETE}, {93, 0u}};
  for (const auto& k : keypad) {
    EXPECT_EQ(VirtualKeyFromSdl(keypadKey(k.scanCode), 0), k.vk) << k.scanCode;
    EXPECT_EQ(VirtualKeyFromSdl(keypadKey(k.scanCode), kNumLock), 0u) << k.scanCode;
  }
  EXPECT_EQ(VirtualKeyFromSdl(keypadKey(88), kNumLock), VK_RETURN);  // its Enter, either way
  EXPECT_EQ(VirtualKeyFromSdl('!'), 0u);
  EXPECT_EQ(VirtualKeyFromSdl('A'), 0u);  // SDL never sends upper case as a key
  // F11 is the desktop window's full-screen key, never the game's.
  const int32_t f11 = (1 << 30) | 68;
  EXPECT_TRUE(IsFullScreenKey(f11));
  EXPECT_EQ(VirtualKeyFromSdl(f11), 0u);
  EXPECT_FALSE(IsFullScreenKey((1 << 30) | 58));
}

TEST(DeviceGeometry, TypedTextBecomesUtf16Units) {
  EXPECT_EQ(CharsFromTypedText("ab"), u"ab");
  EXPECT_EQ(CharsFromTypedText("\xC3\xA9"), u"\u00E9");
  // A character beyond U+FFFF arrives as its two surrogates, one Char each.
  EXPECT_EQ(CharsFromTypedText("\xF0\x9F\x98\x80"), std::u16string({0xD83D, 0xDE00}));
  EXPECT_EQ(CharsFromTypedText("\xFF"), u"");
  EXPECT_EQ(CharsFromTypedText(nullptr), u"");
}

}  // namespace
}  // namespace platform
