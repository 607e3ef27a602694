// Faces found through fontconfig: sharing between fonts, sizes, bold, metrics and measuring.
#include <gtest/gtest.h>

#include <climits>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "tests/platform/text/text_canvas.h"

namespace {

using namespace platform::text;
using text_test::TestFont;

TEST(TextFaces, FontsOfOneFaceSizeAndWeightShareAFace) {
  TestFont a(16, FW_BOLD);
  TestFont b(16, FW_BOLD);
  TestFont c(16, 700);                // FW_BOLD
  TestFont characters(-16, FW_BOLD);  // 16 pixels of characters: a taller cell
  TestFont regular(16, FW_NORMAL);
  TestFont bigger(17, FW_BOLD);
  ASSERT_NE(a.face(), nullptr);
  EXPECT_EQ(a.face(), b.face());
  EXPECT_EQ(a.face(), c.face());
  EXPECT_NE(a.face(), characters.face());
  EXPECT_NE(a.face(), regular.face());
  EXPECT_NE(a.face(), bigger.face());
}

TEST(TextFaces, AFaceOutlivesEachOfItsFonts) {
  LOGFONTW logFont{};
  logFont.lfHeight = 21;
  Face* first = AcquireFace(logFont);
  Face* second = AcquireFace(logFont);
  ASSERT_EQ(first, second);
  ReleaseFace(first);
  EXPECT_GT(TextWidth(second, u"still here", 10), 0);
  ReleaseFace(second);
  ReleaseFace(nullptr);
  // Many fonts come and go (a dialog opened again and again); each works as the first did.
  for (int i = 0; i < 40; ++i) {
    logFont.lfHeight = 8 + i % 20;
    Face* face = AcquireFace(logFont);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(LineHeight(face), 8 + i % 20);
    EXPECT_GT(TextWidth(face, u"Dravik", 6), 0);
    ReleaseFace(face);
  }
}

TEST(TextFaces, FaceNamesTheSystemLacksFallBackToSansSerif) {
  for (const char16_t* name : {u"MS Sans Serif", u"Tahoma", u"", u"No Such Face At All"}) {
    TestFont font(-11, FW_NORMAL, name);
    ASSERT_NE(font.face(), nullptr);
    EXPECT_EQ(PixelSize(font.face()), 11);
    EXPECT_GT(TextWidth(font.face(), u"Version 1.00", 12), 0);
  }
  // A face name filling its whole field, with no terminator, is still read safely.
  LOGFONTW logFont{};
  for (WCHAR& c : logFont.lfFaceName) c = u'x';
  logFont.lfHeight = 12;
  Face* face = AcquireFace(logFont);
  EXPECT_NE(face, nullptr);
  ReleaseFace(face);
}

TEST(TextFaces, HeightsAreClampedToSensibleSizes) {
  EXPECT_EQ(PixelSize(TestFont(0).face()), 12);
  EXPECT_EQ(PixelSize(TestFont(INT_MIN).face()), 512);
  EXPECT_EQ(LineHeight(TestFont(INT_MAX).face()), 512);
  EXPECT_EQ(LineHeight(TestFont(1).face()), 1);
}

// As on the device: a positive height is the whole cell (tmHeight, internal leading included),
// a negative one the characters' own height (the em), which leaves the cell taller.
TEST(TextFaces, APositiveHeightIsTheCellAndANegativeOneTheCharacters) {
  for (LONG height : {8, 11, 12, 13, 16, 20, 27, 40}) {
    for (LONG weight : {FW_NORMAL, FW_BOLD}) {
      SCOPED_TRACE(testing::Message() << "height " << height << ", weight " << weight);
      TestFont cell(height, weight);
      TestFont characters(-height, weight);
      ASSERT_NE(cell.face(), nullptr);
      TEXTMETRICW tm{};
      ASSERT_TRUE(GetMetrics(cell.face(), &tm));
      EXPECT_EQ(tm.tmHeight, height);
      EXPECT_EQ(tm.tmInternalLeading, height - PixelSize(cell.face()));
      EXPECT_LT(PixelSize(cell.face()), height) << "the cell holds some leading";
      EXPECT_GT(tm.tmDescent, 0);
      ASSERT_TRUE(GetMetrics(characters.face(), &tm));
      EXPECT_EQ(PixelSize(characters.face()), height);
      EXPECT_GT(tm.tmHeight, height);
    }
  }
}

TEST(TextFaces, BoldIsWeight600AndUpAndDrawsWider) {
  TestFont bold(16, 600);
  TestFont regular(16, 599);
  ASSERT_NE(bold.face(), nullptr);
  EXPECT_EQ(Weight(bold.face()), FW_BOLD);
  EXPECT_EQ(Weight(regular.face()), FW_NORMAL);
  EXPECT_GT(TextWidth(bold.face(), u"Score : 1234", 12),
            TextWidth(regular.face(), u"Score : 1234", 12));
}

TEST(TextFaces, DefaultFaceIsTwelvePixelRegular) {
  Face* face = DefaultFace();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face, DefaultFace());
  EXPECT_EQ(PixelSize(face), 12);
  EXPECT_EQ(Weight(face), FW_NORMAL);
  platform::DeviceContext dc;
  EXPECT_EQ(FaceForDC(dc), face);
  TestFont font(20);
  dc.font = &font.font;
  EXPECT_EQ(FaceForDC(dc), font.face());
  // Released by mistake, even many times over, it stays for the run (the sanitizers would see
  // it freed once other faces come and go).
  for (int i = 0; i < 3; ++i) ReleaseFace(DefaultFace());
  for (int i = 0; i < 20; ++i) TestFont passing(30 + i);
  EXPECT_GT(TextWidth(DefaultFace(), u"still here", 10), 0);
}

// tmAveCharWidth is the average advance of English text: 'a' to 'z' and the space, each
// weighted by how often it occurs in a thousand letters (space 166, 'e' 100 ... 'z' 2), rounded;
// not the plain mean of the letters, which the rare wide ones ('m', 'w') would pull up.
TEST(TextFaces, TheAverageWidthWeighsTheLettersAsEnglishTextUsesThem) {
  constexpr int kPerThousand[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                    56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
  TestFont dialog(-11, FW_NORMAL, u"MS Sans Serif");
  TestFont score(16, FW_BOLD);
  TestFont large(40);
  int differing = 0;
  for (Face* face : {DefaultFace(), dialog.face(), score.face(), large.face()}) {
    ASSERT_NE(face, nullptr);
    SCOPED_TRACE(PixelSize(face));
    long long weighted = 166LL * TextWidth(face, u" ", 1);
    int plain = 0;
    for (int i = 0; i < 26; ++i) {
      const char16_t letter[1] = {static_cast<char16_t>(u'a' + i)};
      weighted += kPerThousand[i] * TextWidth(face, letter, 1);
      plain += TextWidth(face, letter, 1);
    }
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetMetrics(face, &tm));
    EXPECT_EQ(tm.tmAveCharWidth, static_cast<LONG>((weighted + 500) / 1000));
    if (tm.tmAveCharWidth != (plain + 13) / 26) ++differing;
  }
  EXPECT_GT(differing, 0) << "the weights change the average of some face";
}

// fontconfig loses a few bytes of its own while it reads its configuration; under
// AddressSanitizer that loss is let pass, so a leak check once the fonts are set up (as at the
// end of every program that draws text) finds nothing. Other builds check no leaks.
TEST(TextFaces, FontconfigsOwnLossPassesTheLeakCheck) {
#if defined(__SANITIZE_ADDRESS__)
  TestFont face(16);
  ASSERT_NE(face.face(), nullptr);
  TestFont missing(12, FW_NORMAL, u"No Such Family Anywhere");  // a second look-up
  ASSERT_NE(missing.face(), nullptr);
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#else
  GTEST_SKIP() << "only a build with AddressSanitizer checks for leaks";
#endif
}

TEST(TextFaces, MetricsAreSane) {
  TestFont dialog(-11, FW_NORMAL, u"MS Sans Serif");
  TestFont score(16, FW_BOLD);
  TestFont large(40);
  for (Face* face : {DefaultFace(), dialog.face(), score.face(), large.face()}) {
    ASSERT_NE(face, nullptr);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetMetrics(face, &tm));
    SCOPED_TRACE(PixelSize(face));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmHeight, LineHeight(face));
    EXPECT_GE(tm.tmHeight, PixelSize(face));
    EXPECT_LE(tm.tmHeight, 2 * PixelSize(face));
    EXPECT_GT(tm.tmAscent, tm.tmDescent);
    EXPECT_GT(tm.tmDescent, 0);
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - PixelSize(face));
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_LT(tm.tmAveCharWidth, PixelSize(face));
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(tm.tmWeight, Weight(face));
    SIZE base = DialogBaseUnits(face);
    EXPECT_EQ(base.cy, tm.tmHeight);
    EXPECT_GE(base.cx, tm.tmAveCharWidth);
    EXPECT_LT(base.cx, PixelSize(face));
  }
  EXPECT_FALSE(GetMetrics(nullptr, nullptr));
  EXPECT_EQ(LineHeight(nullptr), 0);
  EXPECT_EQ(TextWidth(nullptr, u"x", 1), 0);
}

TEST(TextFaces, WidthsAddUpAndFitCountStopsInTime) {
  Face* face = DefaultFace();
  ASSERT_NE(face, nullptr);
  const int ab = TextWidth(face, u"ab", 2);
  EXPECT_EQ(ab, TextWidth(face, u"a", 1) + TextWidth(face, u"b", 1));
  EXPECT_EQ(TextWidth(face, u"abc", 0), 0);
  EXPECT_EQ(TextWidth(face, u"abc", -4), 0);
  EXPECT_EQ(FitCount(face, u"abc", 3, ab), 2);
  EXPECT_EQ(FitCount(face, u"abc", 3, ab - 1), 1);
  EXPECT_EQ(FitCount(face, u"abc", 3, 0), 0);
  EXPECT_EQ(FitCount(face, u"abc", 3, 10000), 3);
  const char16_t pair[] = u"a\U0001D538";
  EXPECT_EQ(FitCount(face, pair, 3, TextWidth(face, u"a", 1) + 1), 1);
  EXPECT_EQ(FitCount(face, pair, 3, 10000), 3);
}

TEST(TextFaces, DrawRunPutsTheBaselineWhereAsked) {
  text_test::Canvas canvas(60, 40);
  DrawRun(canvas.dc, DefaultFace(), 5, 30, u"HH", 2, text_test::kBlack);
  RECT ink = canvas.Ink();
  EXPECT_EQ(ink.bottom, 30);
  EXPECT_GE(ink.left, 5);
  DrawRun(canvas.dc, nullptr, 5, 30, u"HH", 2, text_test::kBlack);
  DrawRun(canvas.dc, DefaultFace(), 5, 30, nullptr, 2, text_test::kBlack);
  platform::DeviceContext empty;  // no target at all
  DrawRun(empty, DefaultFace(), 5, 30, u"HH", 2, text_test::kBlack);
  FillBox(empty, RECT{0, 0, 10, 10}, text_test::kBlack);
}

}  // namespace
