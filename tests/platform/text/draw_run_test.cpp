// A run of text drawn again is copied from the last one kept: never when anything about it differs.
#include <gtest/gtest.h>

#include "tests/platform/text/text_canvas.h"

namespace {

using text_test::Canvas;
using text_test::TestFont;

// One way to draw "Score : 12" or a run like it.
struct TextRun {
  const TestFont* font;
  COLORREF colour;
  int x;
  int y;
  RECT clip;  // the DC's clip
  const char16_t* text;
  COLORREF paper;
  POINT origin;
  int bkMode;
  COLORREF bkColour;
};

void Draw(const TextRun& run, Canvas& canvas) {
  canvas.dc.font = const_cast<platform::GdiFont*>(&run.font->font);
  canvas.dc.textColour = run.colour;
  canvas.dc.clip = run.clip;
  canvas.dc.origin = run.origin;
  canvas.dc.bkMode = run.bkMode;
  canvas.dc.bkColour = run.bkColour;
  RECT box{run.x, run.y, run.x + 150, run.y + 40};
  platform::text::DrawTextOn(canvas.dc, run.text, -1, &box, DT_LEFT);
}

// Draws something unrelated elsewhere, so no kept run can stand for the next.
void Forget(const TestFont& font) {
  Canvas scratch(20, 20);
  scratch.dc.font = const_cast<platform::GdiFont*>(&font.font);
  RECT box{0, 0, 20, 20};
  platform::text::DrawTextOn(scratch.dc, u"#", -1, &box, DT_LEFT);
}

bool SamePixels(const Canvas& a, const Canvas& b) { return a.surface.pixels == b.surface.pixels; }

constexpr int kW = 160;
constexpr int kH = 60;
constexpr COLORREF kGrey = RGB(128, 128, 128);

TEST(TextRunCache, EachDifferenceIsDrawnAsIfNothingWereKept) {
  TestFont small(16);
  TestFont large(20);
  const RECT all{0, 0, kW, kH};
  const TextRun first{
      &small,        text_test::kBlack, 4,           10,          all,
      u"Score : 12", text_test::kWhite, POINT{0, 0}, TRANSPARENT, text_test::kWhite};
  struct Case {
    const char* what;
    TextRun run;
  };
  auto with = [&first](auto change) {
    TextRun r = first;
    change(r);
    return r;
  };
  const Case cases[] = {
      {"the same run", first},
      {"another font", with([&](TextRun& r) { r.font = &large; })},
      {"another colour", with([](TextRun& r) { r.colour = RGB(200, 0, 0); })},
      {"one pixel right", with([](TextRun& r) { r.x = 5; })},
      {"one pixel down", with([](TextRun& r) { r.y = 11; })},
      {"the origin moved", with([](TextRun& r) {
         r.origin = POINT{1, 0};
       })},
      {"clipped to the left half", with([](TextRun& r) {
         r.clip = RECT{0, 0, 40, kH};
       })},
      {"clipped above", with([](TextRun& r) {
         r.clip = RECT{0, 0, kW, 20};
       })},
      {"another score", with([](TextRun& r) { r.text = u"Score : 13"; })},
      {"a shorter text", with([](TextRun& r) { r.text = u"Score : 1"; })},
      {"other paper", with([](TextRun& r) { r.paper = kGrey; })},
      {"an opaque background", with([](TextRun& r) {
         r.bkMode = OPAQUE;
         r.bkColour = RGB(0, 0, 200);
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas primed(kW, kH, first.paper);
    Draw(first, primed);
    Canvas got(kW, kH, c.run.paper);
    Draw(c.run, got);
    Forget(small);
    Canvas want(kW, kH, c.run.paper);
    Draw(c.run, want);
    EXPECT_TRUE(want.HasInk());
    EXPECT_TRUE(SamePixels(got, want));
  }
}

// The game's case: the score drawn again over what the last paint left there, until the edges'
// blending stops changing them; each pass as if drawn afresh.
TEST(TextRunCache, ARunDrawnOverItselfBlendsAgainEachTime) {
  TestFont font(16);
  const TextRun run{
      &font,           RGB(30, 90, 160),  4,           10,          RECT{0, 0, kW, kH},
      u"Score : 1234", text_test::kWhite, POINT{0, 0}, TRANSPARENT, text_test::kWhite};
  Canvas kept(kW, kH);
  Canvas fresh(kW, kH);
  for (int pass = 0; pass < 12; ++pass) {
    SCOPED_TRACE(pass);
    Draw(run, kept);
    Forget(font);
    Draw(run, fresh);
    EXPECT_TRUE(SamePixels(kept, fresh));
  }
  // A pixel under the run changed since (another paint's fill) is blended anew too.
  kept.surface.Row(20)[10] = 0;
  fresh.surface.Row(20)[10] = 0;
  Draw(run, kept);
  Forget(font);
  Draw(run, fresh);
  EXPECT_TRUE(SamePixels(kept, fresh));
}

}  // namespace
