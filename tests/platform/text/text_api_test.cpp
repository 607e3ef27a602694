// The device's text calls through handles: fonts in memory DCs, the score, ExtTextOutW, metrics.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi.h"
#include "platform/internal/text_faces.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNavy = RGB(0, 0, 128);

// A memory DC holding a white bitmap; drawing is read back through GetPixel.
class TextApi : public ::testing::Test {
 protected:
  void SetUp() override {
    dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    ASSERT_NE(bitmap, nullptr);
    oldBitmap = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
  }
  void TearDown() override {
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  bool Inked(int x, int y) const { return GetPixel(dc, x, y) != kWhite; }
  bool InkOutside(const RECT& r) const {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if ((x < r.left || x >= r.right || y < r.top || y >= r.bottom) && Inked(x, y)) return true;
      }
    }
    return false;
  }
  bool ColumnInked(int x) const {
    for (int y = 0; y < kHeight; ++y) {
      if (Inked(x, y)) return true;
    }
    return false;
  }
  static HFONT ScoreFont() {
    LOGFONTW logFont{};  // no face name: the device's own face
    logFont.lfHeight = 16;
    logFont.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&logFont);
  }

  static constexpr int kWidth = 200;
  static constexpr int kHeight = 60;
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
};

// The score as the board draws it: bold 16 pixels, transparent, centred at the top of its
// rectangle; a score too wide for it stays centred and is cut at both edges.
TEST_F(TextApi, DrawsTheScoreCentredAndCut) {
  HFONT font = ScoreFont();
  ASSERT_NE(font, nullptr);
  HGDIOBJ oldFont = SelectObject(dc, font);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetTextColor(dc, kNavy), RGB(0, 0, 0));
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(dc, &tm));
  EXPECT_EQ(tm.tmWeight, FW_BOLD);

  RECT score{50, 10, 150, 50};
  // Long enough that both edges cut through digits, never through the gaps of "Score : ".
  EXPECT_EQ(DrawTextW(dc, u"Score : 88888888888888888888", -1, &score, DT_CENTER), tm.tmHeight);
  EXPECT_FALSE(InkOutside(RECT{50, 10, 150, 50}));
  // Cut on both sides: ink right at each edge (give or take the gap between two glyphs).
  EXPECT_TRUE(ColumnInked(50) || ColumnInked(51) || ColumnInked(52));
  EXPECT_TRUE(ColumnInked(149) || ColumnInked(148) || ColumnInked(147));
  bool navy = false;
  for (int y = 10; y < 50 && !navy; ++y) {
    for (int x = 50; x < 150 && !navy; ++x) navy = GetPixel(dc, x, y) == kNavy;
  }
  EXPECT_TRUE(navy);

  EXPECT_EQ(SelectObject(dc, oldFont), font);
  EXPECT_TRUE(DeleteObject(font));
}

// The score font is 16 pixels of cell: the score of a game in progress fits its rectangle.
TEST_F(TextApi, TheScoreFontIsSixteenPixelsOfCellAndTheScoreFitsItsBox) {
  HFONT font = ScoreFont();
  ASSERT_NE(font, nullptr);
  HGDIOBJ oldFont = SelectObject(dc, font);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(dc, &tm));
  EXPECT_EQ(tm.tmHeight, 16);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Score : 123", 11, &size));
  EXPECT_LE(size.cx, 100);
  EXPECT_EQ(size.cy, 16);
  SelectObject(dc, oldFont);
  EXPECT_TRUE(DeleteObject(font));
}

TEST_F(TextApi, MeasuringAgreesWithDrawing) {
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Score : 10", 10, &size));
  RECT r{0, 0, 1, 1};
  EXPECT_EQ(DrawTextW(dc, u"Score : 10", -1, &r, DT_CALCRECT | DT_SINGLELINE), size.cy);
  EXPECT_EQ(r.right, size.cx);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(dc, &tm));
  EXPECT_EQ(tm.tmHeight, size.cy);
  EXPECT_EQ(tm.tmHeight,
            platform::text::LineHeight(platform::text::DefaultFace()));  // no font selected
  EXPECT_TRUE(GetTextExtentPoint32W(dc, u"", 0, &size));
  EXPECT_EQ(size.cx, 0);
  EXPECT_FALSE(GetTextExtentPoint32W(dc, u"abc", -1, &size));
  EXPECT_FALSE(GetTextExtentPoint32W(dc, u"abc", 3, nullptr));
  EXPECT_FALSE(GetTextExtentPoint32W(dc, nullptr, 3, &size));
}

// The dialogs' font: "MS Sans Serif" at 8 points is found (as a sans-serif face), keeps its
// LOGFONTW, and a bigger font measures wider.
TEST_F(TextApi, CreatesTheDialogFont) {
  LOGFONTW logFont{};
  logFont.lfHeight = -11;
  logFont.lfWeight = FW_NORMAL;
  const std::u16string name = u"MS Sans Serif";
  name.copy(logFont.lfFaceName, name.size());
  HFONT small = CreateFontIndirectW(&logFont);
  ASSERT_NE(small, nullptr);
  LOGFONTW back{};
  EXPECT_EQ(GetObjectW(small, sizeof back, &back), static_cast<int>(sizeof back));
  EXPECT_EQ(back.lfHeight, -11);
  EXPECT_EQ(std::u16string(back.lfFaceName), name);
  logFont.lfHeight = -13;
  HFONT large = CreateFontIndirectW(&logFont);
  ASSERT_NE(large, nullptr);

  SIZE a{};
  SIZE b{};
  HGDIOBJ old = SelectObject(dc, small);
  GetTextExtentPoint32W(dc, u"Total games played :", 20, &a);
  SelectObject(dc, large);
  GetTextExtentPoint32W(dc, u"Total games played :", 20, &b);
  SelectObject(dc, old);
  EXPECT_GT(b.cx, a.cx);
  EXPECT_GT(b.cy, a.cy);
  EXPECT_TRUE(DeleteObject(small));
  EXPECT_TRUE(DeleteObject(large));
  EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
}

TEST_F(TextApi, ExtTextOutFillsClipsAndSpaces) {
  SetBkColor(dc, RGB(0, 255, 0));
  // ETO_OPAQUE fills the rectangle even with no text.
  RECT box{10, 10, 30, 20};
  EXPECT_TRUE(ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr));
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 29, 19), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 30, 20), kWhite);

  PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
  SetBkMode(dc, TRANSPARENT);
  RECT cut{40, 0, 60, kHeight};
  EXPECT_TRUE(ExtTextOutW(dc, 30, 5, ETO_CLIPPED, &cut, u"WWWWWWWW", 8, nullptr));
  EXPECT_FALSE(InkOutside(cut));
  EXPECT_TRUE(ColumnInked(40));

  // Given advances place each character: "ii" 40 pixels apart leaves clean columns between.
  PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
  const int dx[] = {40, 40};
  EXPECT_TRUE(ExtTextOutW(dc, 10, 5, 0, nullptr, u"ii", 2, dx));
  bool gap = true;
  for (int x = 20; x < 48; ++x) gap = gap && !ColumnInked(x);
  EXPECT_TRUE(gap);
  EXPECT_TRUE(ColumnInked(51) || ColumnInked(52) || ColumnInked(53));

  // An opaque background mode fills the text's cell box.
  PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
  SetBkMode(dc, OPAQUE);
  EXPECT_TRUE(ExtTextOutW(dc, 100, 30, 0, nullptr, u"Hi", 2, nullptr));
  EXPECT_EQ(GetPixel(dc, 100, 30), RGB(0, 255, 0));
}

TEST_F(TextApi, ModesAndColoursReturnWhatTheyReplace) {
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(dc, 7), 0);  // not a mode: refused, nothing changes
  EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
  EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
  EXPECT_EQ(SetBkColor(dc, RGB(7, 8, 9)), kWhite);
  EXPECT_EQ(SetBkColor(dc, kWhite), RGB(7, 8, 9));
}

// Handles that are not DCs are refused, never followed.
TEST_F(TextApi, RefusesWhatIsNotADeviceContext) {
  HDC bogus = reinterpret_cast<HDC>(bitmap);
  RECT r{0, 0, 10, 10};
  SIZE size{};
  TEXTMETRICW tm{};
  EXPECT_EQ(SetBkMode(bogus, OPAQUE), 0);
  EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
  EXPECT_EQ(SetBkColor(bogus, 0), CLR_INVALID);
  EXPECT_EQ(DrawTextW(bogus, u"x", 1, &r, 0), 0);
  EXPECT_FALSE(ExtTextOutW(nullptr, 0, 0, 0, nullptr, u"x", 1, nullptr));
  EXPECT_FALSE(GetTextExtentPoint32W(bogus, u"x", 1, &size));
  EXPECT_FALSE(GetTextMetricsW(nullptr, &tm));
  EXPECT_FALSE(GetTextMetricsW(dc, nullptr));
}

}  // namespace
