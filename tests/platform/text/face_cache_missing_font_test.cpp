// A system where fontconfig finds no font at all: fonts fail to be created, text draws nothing.
#include <gtest/gtest.h>

#include "tests/platform/text/text_canvas.h"
#include "tests/support/no_fonts.h"

namespace {

// Every font this program asks for is a missing one.
using TextMissingFont = test_support::NoFonts;

TEST_F(TextMissingFont, CreatingAFontFails) {
  LOGFONTW logFont{};
  logFont.lfHeight = 16;
  logFont.lfWeight = FW_BOLD;
  EXPECT_EQ(CreateFontIndirectW(&logFont), nullptr);
  EXPECT_EQ(platform::text::AcquireFace(logFont), nullptr);
  EXPECT_EQ(platform::text::DefaultFace(), nullptr);
}

TEST_F(TextMissingFont, TextDrawsAndMeasuresNothing) {
  text_test::Canvas canvas(40, 20);
  canvas.dc.bkMode = OPAQUE;
  RECT r{0, 0, 40, 20};
  EXPECT_EQ(platform::text::DrawTextOn(canvas.dc, u"Score : 0", -1, &r, DT_CENTER), 0);
  EXPECT_FALSE(canvas.HasInk());
  r = RECT{3, 4, 5, 6};
  EXPECT_EQ(platform::text::DrawTextOn(canvas.dc, u"Score : 0", -1, &r, DT_CALCRECT), 0);
  EXPECT_EQ(r.right, 3);
  EXPECT_EQ(r.bottom, 4);

  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  TEXTMETRICW tm{};
  SIZE size{};
  EXPECT_FALSE(GetTextMetricsW(dc, &tm));
  EXPECT_FALSE(GetTextExtentPoint32W(dc, u"x", 1, &size));
  EXPECT_FALSE(ExtTextOutW(dc, 0, 0, 0, nullptr, u"x", 1, nullptr));
  EXPECT_EQ(DrawTextW(dc, u"x", 1, &r, 0), 0);
  DeleteDC(dc);
}

}  // namespace
