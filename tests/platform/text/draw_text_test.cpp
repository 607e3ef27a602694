// DrawTextW's layouts on a memory surface: placement, cutting, measuring, wrapping and prefixes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/platform/text/text_canvas.h"

namespace {

using platform::text::Ascent;
using platform::text::DefaultFace;
using platform::text::Descent;
using platform::text::DrawTextOn;
using platform::text::LineHeight;
using platform::text::TextWidth;
using text_test::Canvas;
using text_test::kBlack;
using text_test::kWhite;

int Width(const char16_t* text) {
  return TextWidth(DefaultFace(), text, static_cast<int>(std::char_traits<char16_t>::length(text)));
}

class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(DefaultFace(), nullptr) << "no sans-serif font on this system";
  }
  int lh() const { return LineHeight(DefaultFace()); }
};

enum class H { Left, Centre, Right };
enum class V { Top, Middle, Bottom };

struct Placement {
  const char* name;
  UINT format;
  H h;
  V v;
};

// Where the ink of "HH" lands: its left and right near the cell box of the alignment, its
// bottom on the baseline of the vertical placement.
TEST_F(TextLayout, PlacesTextAsTheFormatSays) {
  const Placement cases[] = {
      {"left top", DT_LEFT | DT_TOP | DT_SINGLELINE, H::Left, V::Top},
      {"centre vcentre", DT_CENTER | DT_VCENTER | DT_SINGLELINE, H::Centre, V::Middle},
      {"right bottom", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, H::Right, V::Bottom},
      {"left bottom", DT_LEFT | DT_BOTTOM | DT_SINGLELINE, H::Left, V::Bottom},
      {"centre, several lines allowed", DT_CENTER, H::Centre, V::Top},
      {"vcentre needs a single line", DT_RIGHT | DT_VCENTER, H::Right, V::Top},
      {"bottom needs a single line", DT_LEFT | DT_BOTTOM | DT_WORDBREAK, H::Left, V::Top},
  };
  const RECT rect{20, 10, 140, 60};
  const int textWidth = Width(u"HH");
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(160, 70);
    RECT r = rect;
    EXPECT_EQ(DrawTextOn(canvas.dc, u"HH", -1, &r, c.format), lh());
    RECT ink = canvas.Ink();
    ASSERT_NE(ink.right, 0);
    EXPECT_FALSE(canvas.InkOutside(rect));
    int cellLeft = c.h == H::Left    ? rect.left
                   : c.h == H::Right ? rect.right - textWidth
                                     : rect.left + (120 - textWidth) / 2;
    EXPECT_GE(ink.left, cellLeft);
    EXPECT_LE(ink.left, cellLeft + 3);
    EXPECT_LE(ink.right, cellLeft + textWidth);
    EXPECT_GE(ink.right, cellLeft + textWidth - 3);
    int baseline = c.v == V::Top      ? rect.top + Ascent(DefaultFace())
                   : c.v == V::Bottom ? rect.bottom - Descent(DefaultFace())
                                      : rect.top + (50 - lh()) / 2 + Ascent(DefaultFace());
    EXPECT_NEAR(ink.bottom, baseline, 1);
  }
}

struct Cut {
  const char* name;
  const char16_t* text;
  RECT rect;
  UINT format;
  bool touchesLeft;
  bool touchesRight;
};

// Text is cut at the rectangle's edges: no ink outside it, and a too-wide text reaches the
// edge it overflows (both edges when centred: it stays centred).
TEST_F(TextLayout, CutsTextAtTheRectangle) {
  const Cut cases[] = {
      {"centred, too wide", u"Score : 1234567890123", {40, 10, 90, 40}, DT_CENTER, true, true},
      {"centred single line",
       u"WWWWWWWWWWWWWWWW",
       {40, 10, 70, 40},
       DT_CENTER | DT_SINGLELINE,
       true,
       true},
      {"left, too wide", u"WWWWWWWWWWWWWWWW", {40, 10, 70, 40}, DT_LEFT, false, true},
      {"right, too wide", u"WWWWWWWWWWWWWWWW", {40, 10, 70, 40}, DT_RIGHT, true, false},
      {"lower than a line", u"Hg", {40, 10, 90, 15}, DT_LEFT, false, false},
      {"vcentred in a sliver", u"Hg", {40, 20, 90, 22}, DT_VCENTER | DT_SINGLELINE, false, false},
  };
  for (const Cut& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(130, 50);
    RECT r = c.rect;
    DrawTextOn(canvas.dc, c.text, -1, &r, c.format);
    EXPECT_TRUE(canvas.HasInk());
    EXPECT_FALSE(canvas.InkOutside(c.rect));
    if (c.touchesLeft) {
      EXPECT_TRUE(canvas.ColumnInked(c.rect.left, c.rect.top, c.rect.bottom));
    }
    if (c.touchesRight) {
      EXPECT_TRUE(canvas.ColumnInked(c.rect.right - 1, c.rect.top, c.rect.bottom));
    }
  }
}

TEST_F(TextLayout, NoClipDrawsPastTheRectangle) {
  Canvas canvas(130, 50);
  const RECT rect{40, 10, 50, 40};
  RECT r = rect;
  DrawTextOn(canvas.dc, u"WWWW", -1, &r, DT_LEFT | DT_NOCLIP);
  EXPECT_TRUE(canvas.InkOutside(rect));
}

// The DC's own clip and origin hold as well: a window DC draws at its origin and only inside
// its clip, whatever rectangle the caller passes.
TEST_F(TextLayout, KeepsToTheDeviceContextsClipAndOrigin) {
  Canvas canvas(100, 40);
  canvas.dc.origin = POINT{30, 5};
  canvas.dc.clip = RECT{30, 5, 60, 40};
  RECT r{0, 0, 200, 100};
  DrawTextOn(canvas.dc, u"WWWWWWWWWWWW", -1, &r, DT_LEFT | DT_NOCLIP);
  EXPECT_FALSE(canvas.InkOutside(canvas.dc.clip));
  EXPECT_TRUE(canvas.ColumnInked(30, 5, 40));
  EXPECT_TRUE(canvas.ColumnInked(59, 5, 40));
}

// Whatever the rectangle (negative, inverted, near the ends of the int range), nothing is
// written outside the DC's clip, nor outside the surface (the sanitizers watch that).
TEST_F(TextLayout, HostileRectanglesNeverWriteOutsideTheClip) {
  const RECT rects[] = {
      {-1000, -1000, 5000, 5000},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {40, 40, -40, -40},
      {INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX},
      {INT_MIN, 0, INT_MIN + 10, 10},
      {-3, -3, 12, 9},
      {25, 12, 400, 400},
  };
  const UINT formats[] = {DT_LEFT,
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                          DT_RIGHT | DT_BOTTOM | DT_SINGLELINE,
                          DT_CENTER | DT_WORDBREAK,
                          DT_LEFT | DT_NOCLIP,
                          DT_CENTER | DT_NOCLIP | DT_WORDBREAK};
  for (const RECT& rect : rects) {
    for (UINT format : formats) {
      Canvas canvas(30, 20);
      canvas.dc.clip = RECT{5, 5, 25, 15};
      canvas.dc.bkMode = OPAQUE;
      canvas.dc.bkColour = RGB(0, 255, 0);
      RECT r = rect;
      DrawTextOn(canvas.dc, u"Score : 12 345 678 Wide words", -1, &r, format);
      EXPECT_FALSE(canvas.InkOutside(canvas.dc.clip))
          << rect.left << "," << rect.top << " format " << format;
    }
  }
}

TEST_F(TextLayout, CalcRectMeasuresAndDrawsNothing) {
  struct Case {
    const char* name;
    const char16_t* text;
    UINT format;
    int width;  // the rectangle's width going in
    int expectWidth;
    int expectLines;
  };
  const int oneTwo = Width(u"one two");
  const Case cases[] = {
      {"single line", u"Score : 0", DT_SINGLELINE, 1, Width(u"Score : 0"), 1},
      {"centred line", u"Score : 0", DT_CENTER, 500, Width(u"Score : 0"), 1},
      {"line breaks", u"one\ntwo\r\nthree", DT_LEFT, 1, Width(u"three"), 3},
      {"a lone CR breaks too", u"one\rtwo", DT_LEFT, 1, Width(u"one"), 2},
      {"a final break starts a line", u"one\n", DT_LEFT, 1, Width(u"one"), 2},
      {"single line ignores breaks", u"one\ntwo", DT_SINGLELINE, 1, Width(u"onetwo"), 1},
      {"wordbreak keeps the width", u"one two three", DT_WORDBREAK, oneTwo, oneTwo, 2},
      {"wordbreak, wide enough", u"one two three", DT_WORDBREAK, 400, 400, 1},
      {"wordbreak and breaks", u"one two\nthree", DT_WORDBREAK, oneTwo + 2, oneTwo + 2, 2},
      {"spaces at a break go", u"one      two", DT_WORDBREAK, Width(u"one"), Width(u"one"), 2},
      {"empty", u"", DT_LEFT, 7, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(60, 40);
    RECT r{5, 6, 5 + c.width, 7};
    int height = DrawTextOn(canvas.dc, c.text, -1, &r, c.format | DT_CALCRECT);
    EXPECT_EQ(height, c.expectLines * lh());
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right, 5 + c.expectWidth);
    EXPECT_EQ(r.bottom, 6 + c.expectLines * lh());
    EXPECT_FALSE(canvas.HasInk());
  }
}

TEST_F(TextLayout, CountLimitsTheText) {
  RECT r{0, 0, 1, 1};
  Canvas canvas(60, 30);
  EXPECT_EQ(DrawTextOn(canvas.dc, u"Score", 0, &r, DT_CALCRECT), 0);
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(r.bottom, 0);
  r = RECT{0, 0, 1, 1};
  DrawTextOn(canvas.dc, u"Score", 2, &r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(r.right, Width(u"Sc"));
  r = RECT{0, 0, 60, 30};
  EXPECT_EQ(DrawTextOn(canvas.dc, u"Score", 0, &r, DT_LEFT), 0);
  EXPECT_EQ(DrawTextOn(canvas.dc, nullptr, 5, &r, DT_LEFT), 0);
  EXPECT_EQ(DrawTextOn(canvas.dc, u"Score", 5, nullptr, DT_LEFT), 0);
  EXPECT_FALSE(canvas.HasInk());
}

// Wrapped lines land one line height apart, each inside the rectangle; a word wider than the
// line is broken rather than left to stick out.
TEST_F(TextLayout, WordBreakDrawsLinesInsideTheWidth) {
  const int width = Width(u"one two");
  Canvas canvas(120, 80);
  RECT rect{10, 0, 10 + width, 80};
  RECT r = rect;
  EXPECT_EQ(DrawTextOn(canvas.dc, u"one two three four", -1, &r, DT_WORDBREAK | DT_NOCLIP),
            3 * lh());
  EXPECT_FALSE(canvas.InkOutside(RECT{10, 0, 10 + width, 3 * lh()}));
  for (int line = 0; line < 3; ++line) {
    bool inked = false;
    for (int x = 10; x < 10 + width; ++x)
      inked = inked || canvas.ColumnInked(x, line * lh(), (line + 1) * lh());
    EXPECT_TRUE(inked) << "line " << line;
  }

  Canvas narrow(120, 200);
  RECT column{10, 0, 40, 200};
  r = column;
  int height =
      DrawTextOn(narrow.dc, u"abcdefghijklmnopqrstuvwxyz", -1, &r, DT_WORDBREAK | DT_NOCLIP);
  EXPECT_GE(height, 3 * lh());
  EXPECT_FALSE(narrow.InkOutside(RECT{9, 0, 41, height}));  // 'j' hangs a pixel to the left
}

struct Prefix {
  const char* name;
  const char16_t* text;
  UINT format;
  const char16_t* shown;
  const char16_t* before;  // the shown text before the underlined character, or nullptr
};

// '&' underlines the next character and "&&" is a literal '&'; DT_NOPREFIX shows '&' as is.
// None of these texts has a descender, so ink below the baseline can only be an underline.
TEST_F(TextLayout, AmpersandUnderlinesTheNextCharacter) {
  const Prefix cases[] = {
      {"first", u"&File", DT_LEFT, u"File", u""},
      {"inside", u"Fil&e", DT_LEFT, u"File", u"Fil"},
      {"double", u"&&File", DT_LEFT, u"&File", nullptr},
      {"no prefix", u"&File", DT_LEFT | DT_NOPREFIX, u"&File", nullptr},
      {"at the end", u"File&", DT_SINGLELINE, u"File", nullptr},
  };
  for (const Prefix& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(100, 30);
    RECT r{0, 0, 1, 1};
    DrawTextOn(canvas.dc, c.text, -1, &r, c.format | DT_CALCRECT);
    EXPECT_EQ(r.right, Width(c.shown));
    r = RECT{4, 2, 100, 30};
    DrawTextOn(canvas.dc, c.text, -1, &r, c.format);
    const int baseline = 2 + Ascent(DefaultFace());
    RECT below{0, baseline + 1, 100, 30};
    RECT underline{0, 0, 0, 0};
    for (int y = below.top; y < below.bottom; ++y) {
      for (int x = 0; x < 100; ++x) {
        if (!canvas.Inked(x, y)) continue;
        if (underline.right == 0) underline = RECT{x, y, x + 1, y + 1};
        underline.left = std::min<LONG>(underline.left, x);
        underline.right = std::max<LONG>(underline.right, x + 1);
      }
    }
    if (c.before == nullptr) {
      EXPECT_EQ(underline.right, 0) << "an underline where none belongs";
      continue;
    }
    const std::u16string before = c.before;
    const std::u16string withChar = std::u16string(c.shown).substr(0, before.size() + 1);
    EXPECT_EQ(underline.left, 4 + Width(before.c_str()));
    EXPECT_EQ(underline.right, 4 + Width(withChar.c_str()));
    for (int x = underline.left; x < underline.right; ++x)
      EXPECT_EQ(canvas.At(x, underline.top), 0xFF000000u);
  }
}

TEST_F(TextLayout, OpaqueFillsTheCellBoxAndTransparentDoesNot) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    Canvas canvas(100, 40);
    canvas.dc.bkMode = mode;
    canvas.dc.bkColour = RGB(0, 255, 0);
    RECT r{10, 5, 90, 35};
    DrawTextOn(canvas.dc, u"Hi there", -1, &r, DT_LEFT | DT_SINGLELINE);
    const RECT box{10, 5, 10 + Width(u"Hi there"), 5 + lh()};
    const uint32_t green = platform::PixelFromColour(RGB(0, 255, 0));
    int greens = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 100; ++x) greens += canvas.At(x, y) == green ? 1 : 0;
    }
    EXPECT_FALSE(canvas.InkOutside(box));
    if (mode == OPAQUE) {
      EXPECT_EQ(canvas.At(box.left, box.top), green);
      EXPECT_EQ(canvas.At(box.right - 1, box.bottom - 1), green);
      EXPECT_GT(greens, (box.right - box.left) * (box.bottom - box.top) / 2);
    } else {
      EXPECT_EQ(greens, 0);
    }
  }
}

// Glyph edges are blends of the text colour into what lies below, not just on or off.
TEST_F(TextLayout, EdgesAreAntiAliased) {
  Canvas canvas(100, 30, RGB(0, 0, 255));
  canvas.dc.textColour = RGB(255, 0, 0);
  RECT r{2, 2, 100, 30};
  DrawTextOn(canvas.dc, u"Wo&ve", -1, &r, DT_LEFT);
  int mixed = 0;
  int solid = 0;
  for (uint32_t p : canvas.surface.pixels) {
    const uint32_t red = (p >> 16) & 0xFF;
    const uint32_t blue = p & 0xFF;
    mixed += red > 0 && blue > 0 && red < 255 ? 1 : 0;
    solid += p == 0xFFFF0000u ? 1 : 0;
    EXPECT_EQ((p >> 8) & 0xFF, 0u);     // no green from nowhere
    EXPECT_NEAR(red + blue, 255u, 1u);  // every pixel a mix of the two
  }
  EXPECT_GT(mixed, 5);
  EXPECT_GT(solid, 5);
}

// Greek, Cyrillic and a character beyond the 16-bit range each draw their own glyphs; a
// surrogate pair is one character; broken UTF-16 and characters the face lacks never crash.
TEST_F(TextLayout, DrawsNonLatinAndSurrogatePairs) {
  auto picture = [](const char16_t* text) {
    Canvas canvas(80, 24);
    RECT r{0, 0, 80, 24};
    DrawTextOn(canvas.dc, text, -1, &r, DT_LEFT | DT_SINGLELINE);
    return canvas.surface.pixels;
  };
  const platform::PixelVector missing = picture(u"\uE000");  // a private-use character: no glyph
  const platform::PixelVector blank = Canvas(80, 24).surface.pixels;
  for (const char16_t* text : {u"\u03A9\u03BC\u03AD\u03B3\u03B1",
                               u"\u041F\u0440\u0438\u0432\u0435\u0442", u"\u0416", u"\U0001D538"}) {
    platform::PixelVector drawn = picture(text);
    EXPECT_NE(drawn, blank);
    EXPECT_NE(drawn, missing);
  }
  const char16_t pair[] = u"\U0001D538";  // two code units, one character
  ASSERT_EQ(std::char_traits<char16_t>::length(pair), 2u);
  EXPECT_GT(Width(pair), 0);
  EXPECT_LT(Width(pair), 2 * Width(u"\uE000"));
  EXPECT_EQ(TextWidth(DefaultFace(), pair, 1), Width(u"\uFFFD"));  // a half pair shows as U+FFFD
  for (const char16_t* broken : {u"\xD835", u"\xDD38x", u"a\xD835", u"\xD835\xD835\xDD38"}) {
    Canvas canvas(80, 24);
    RECT r{0, 0, 80, 24};
    DrawTextOn(canvas.dc, broken, -1, &r, DT_LEFT | DT_WORDBREAK);
    r = RECT{0, 0, 1, 1};
    DrawTextOn(canvas.dc, broken, -1, &r, DT_WORDBREAK | DT_CALCRECT);
  }
}

// Control characters (a tab, a stray CR on a single line) take no room and leave no ink.
TEST_F(TextLayout, ControlCharactersTakeNoRoom) {
  RECT r{0, 0, 1, 1};
  Canvas canvas(80, 24);
  DrawTextOn(canvas.dc, u"A\tB\r\n", -1, &r, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(r.right, Width(u"AB"));
}

// A wrapped long word breaks between characters, never inside a surrogate pair.
TEST_F(TextLayout, WrappingNeverSplitsASurrogatePair) {
  RECT r{0, 0, 1, 1};  // narrower than any character: one character a line
  Canvas canvas(80, 24);
  int height = DrawTextOn(canvas.dc, u"\U0001D538\U0001D538a", -1, &r, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(height, 3 * lh());
}

}  // namespace
