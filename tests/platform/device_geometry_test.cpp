// The desktop window and the device's screen: zoom, pen positions, keys and typed text.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/device/desktop_geometry.h"
#include "platform/device/sdl_keys.h"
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
      {0, 0, 0, 0},        {2, 2, 0, 0},         {3, 2, 1, 0},        {5, 6, 1, 2},
      {300, 151, 100, 50}, {1919, 1439, 639, 479},
      // Dragged off the window while pressed: held on the screen's edge.
      {1920, 1440, 639, 479}, {5000, 20, 639, 6}, {-1, -1, 0, 0},      {-300, 9, 0, 3},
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
      {0.0f, 0.0f, 0, 0},       {0.5f, 0.25f, 120, 80}, {0.999f, 0.999f, 239, 319},
      {1.0f, 1.0f, 239, 319},   {-0.2f, 1.7f, 0, 319},  {NAN, INFINITY, 0, 0},
  };
  for (const TouchCase& c : cases) {
    DevicePoint point = PenFromTouch(c.x, c.y, 240, 320);
    EXPECT_EQ(point.x, c.deviceX) << c.x << "," << c.y;
    EXPECT_EQ(point.y, c.deviceY) << c.x << "," << c.y;
  }
}

TEST(DeviceGeometry, TheZoomIsTheLargestWholeScaleThatFits) {
  EXPECT_EQ(FittingZoom(640, 480, 1920, 1040, 16), 2);   // a desktop with a panel
  EXPECT_EQ(FittingZoom(640, 480, 1920, 1440, 16), 3);   // exactly three times
  EXPECT_EQ(FittingZoom(240, 320, 3840, 2100, 16), 6);
  EXPECT_EQ(FittingZoom(640, 480, 600, 400, 16), 1);     // too small: still shown at 1
  EXPECT_EQ(FittingZoom(64, 64, 4096, 4096, 16), 16);    // held at the largest zoom
  EXPECT_EQ(FittingZoom(640, 480, 0, 0, 16), 1);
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
  EXPECT_EQ(VirtualKeyFromSdl('!'), 0u);
  EXPECT_EQ(VirtualKeyFromSdl('A'), 0u);  // SDL never sends upper case as a key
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
