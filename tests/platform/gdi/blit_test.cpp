// Blits, transparent copies and fills at the edges of both pictures, checked pixel by pixel.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <random>
#include <vector>

#include "platform/gdi.h"
#include "platform/internal/gdi_objects.h"
#include "tests/platform/gdi/gdi_canvas.h"

namespace {

using gdi_test::Canvas;
using platform::Surface;

// Checks copies and fills by comparing the drawn picture with one computed separately. A test
// paints the canvases, lets Expected work out the result from the destination and source as they
// stand, makes the real call and hands both pictures to ExpectSame. Expected has to run before the
// call, because the call changes the destination in place. Canvases that are used again are
// repainted first, so that one result does not leak into the next check. The last tests need no
// such model: they compare with the untouched picture or with pixel values written out.
struct Copy {
  int x, y, w, h;      // destination, logical
  int sx, sy, sw, sh;  // source, logical
};

// What a copy must produce, worked out one destination pixel at a time from first principles:
// the pixel lies inside the destination's clip and picture, its source pixel (the nearest one
// to its centre when scaling) lies inside the source picture, and it is not of the key colour.
Surface Expected(const Surface& dest, POINT origin, RECT clip, const Surface& source, const Copy& c,
                 const uint32_t* key) {
  // Starting from a copy of the destination means each skipped pixel keeps its old colour. Writes
  // go to the copy while reads go to the source, so the result holds even when both arguments are
  // the same picture.
  Surface out = dest;
  for (int64_t v = 0; v < c.h; ++v) {
    for (int64_t u = 0; u < c.w; ++u) {
      const int64_t dx = c.x + origin.x + u;
      const int64_t dy = c.y + origin.y + v;
      // The clip is in the picture's own coordinates, so the origin is added before this test.
      // Right and bottom are exclusive: with a clip ending at 20, column 19 is drawn and column 20
      // is not.
      if (dx < clip.left || dx >= clip.right || dy < clip.top || dy >= clip.bottom) continue;
      if (dx < 0 || dy < 0 || dx >= dest.width || dy >= dest.height) continue;
      // Scaling samples at the pixel's centre, u + 1/2, kept in whole numbers by doubling. From 12
      // to 24 pixels, u = 1 gives 3 * 12 / 48 = 0 and u = 2 gives 5 * 12 / 48 = 1; from 12 to 6, u
      // = 0 gives 12 / 12 = 1. An empty destination does not enter the loop, so the divisor is not
      // zero.
      const int64_t su = c.sw == c.w ? u : (2 * u + 1) * c.sw / (2 * c.w);
      const int64_t sv = c.sh == c.h ? v : (2 * v + 1) * c.sh / (2 * c.h);
      const int64_t sx = c.sx + su;
      const int64_t sy = c.sy + sv;
      if (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height) continue;
      const uint32_t p = source.Row(static_cast<int32_t>(sy))[sx];
      // The key is compared by colour alone, without the top byte; a copied pixel is then made
      // opaque whatever its top byte was.
      if (key != nullptr && (p & 0xFFFFFFu) == (*key & 0xFFFFFFu)) continue;
      out.Row(static_cast<int32_t>(dy))[dx] = p | 0xFF000000u;
    }
  }
  return out;
}

// A failed ASSERT leaves only this function, so a mismatch reports its first differing pixel and
// the calling test goes on with its next step.
void ExpectSame(const Surface& actual, const Surface& expected, const char* what) {
  ASSERT_EQ(actual.width, expected.width);
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      ASSERT_EQ(actual.Row(y)[x], expected.Row(y)[x]) << what << " at " << x << "," << y;
    }
  }
}

// Destination 20 by 15, source 12 by 10: rectangles inside, across every edge, negative,
// oversized, wholly outside and empty.
const Copy kEdgeCases[] = {
    {2, 3, 5, 4, 1, 1, 5, 4},          // inside both
    {0, 0, 6, 5, -3, -2, 6, 5},        // source starts above and left of its picture
    {-4, -3, 8, 6, 0, 0, 8, 6},        // destination starts outside
    {16, 12, 8, 6, 0, 0, 8, 6},        // destination runs off right and bottom
    {1, 1, 8, 8, 7, 5, 8, 8},          // source runs off right and bottom
    {-5, -5, 30, 30, -5, -5, 30, 30},  // larger than both, everywhere outside
    {-500, -400, 2000, 1500, -500, -400, 2000, 1500},  // far larger
    {25, 0, 5, 5, 0, 0, 5, 5},                         // destination wholly outside
    {0, 0, 5, 5, 20, 20, 5, 5},                        // source wholly outside
    {3, 3, 0, 4, 0, 0, 0, 4},                          // empty
    {-3, 2, 4, 4, 10, -2, 4, 4},                       // both cut, on different sides
};

TEST(GdiBlit, BitBltCopiesExactlyThePartInsideBothPictures) {
  for (const Copy& c : kEdgeCases) {
    Canvas dest(20, 15), source(12, 10);
    dest.Pattern(1);
    source.Pattern(2);
    const Surface expected =
        Expected(dest.surface(), POINT{0, 0}, RECT{0, 0, 20, 15}, source.surface(), c, nullptr);
    // BitBlt takes no source size. That fits this table, where each entry has the same source and
    // destination size, so Expected uses its unscaled path too.
    ASSERT_TRUE(BitBlt(dest.dc(), c.x, c.y, c.w, c.h, source.dc(), c.sx, c.sy, SRCCOPY));
    ExpectSame(dest.surface(), expected, "BitBlt");
  }
}

TEST(GdiBlit, TransparentImageFromABitmapOrADCLeavesKeyPixelsAlone) {
  const COLORREF key = RGB(0, 255, 0);
  const uint32_t keyPixel = platform::PixelFromColour(key);
  for (const Copy& c : kEdgeCases) {
    // Each rectangle runs once with the bitmap handle and once with the DC handle as the source,
    // and both must give the same picture.
    for (bool fromBitmap : {true, false}) {
      Canvas dest(20, 15), source(12, 10);
      dest.Pattern(3);
      source.Pattern(4);
      // A key-coloured column and row, and a key-coloured pixel on the picture's edge.
      for (int y = 0; y < 10; ++y) source.surface().Row(y)[4] = keyPixel;
      for (int x = 0; x < 12; ++x) source.surface().Row(6)[x] = keyPixel;
      source.surface().Row(0)[0] = keyPixel;
      const Surface expected =
          Expected(dest.surface(), POINT{0, 0}, RECT{0, 0, 20, 15}, source.surface(), c, &keyPixel);
      // A bitmap given directly is read as it is, even while selected into a DC.
      HANDLE src =
          fromBitmap ? static_cast<HANDLE>(source.bitmap()) : static_cast<HANDLE>(source.dc());
      ASSERT_TRUE(
          TransparentImage(dest.dc(), c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, key));
      ExpectSame(dest.surface(), expected,
                 fromBitmap ? "TransparentImage(bitmap)" : "TransparentImage(dc)");
    }
  }
}

TEST(GdiBlit, ScaledCopiesTakeTheNearestPixelEvenWhenCut) {
  // In the fourth case the source starts at -4, -3. Columns with (2u + 1) * 12 / 36 below 4, that
  // is u = 0 to 5, and rows 0 to 2 fall outside the source, so the destination must keep its
  // pixels there.
  const Copy cases[] = {
      {0, 0, 24, 20, 0, 0, 12, 10},    // twice the size
      {-7, -5, 24, 20, 0, 0, 12, 10},  // twice the size, cut at the destination
      {2, 2, 6, 5, 0, 0, 12, 10},      // half the size
      {0, 0, 18, 9, -4, -3, 12, 10},   // source partly outside: those pixels stay
      {5, 1, 7, 13, 3, 2, 5, 4},       // uneven factors
      {-100, -100, 400, 300, 0, 0, 12, 10},
  };
  const COLORREF key = RGB(255, 255, 255);
  const uint32_t keyPixel = 0xFFFFFFFFu;
  for (const Copy& c : cases) {
    Canvas dest(20, 15), source(12, 10);
    dest.Pattern(5);
    source.Pattern(6);
    // One key pixel shows how scaling treats the key. At twice the size it covers columns 6 and 7
    // and rows 6 and 7 of the destination rectangle; at half the size it is the sample for column
    // 1, row 1.
    source.surface().Row(3)[3] = keyPixel;
    Surface expected =
        Expected(dest.surface(), POINT{0, 0}, RECT{0, 0, 20, 15}, source.surface(), c, nullptr);
    ASSERT_TRUE(
        StretchBlt(dest.dc(), c.x, c.y, c.w, c.h, source.dc(), c.sx, c.sy, c.sw, c.sh, SRCCOPY));
    ExpectSame(dest.surface(), expected, "StretchBlt");
    // StretchBlt has just changed the destination, so it is repainted and the expected picture
    // worked out afresh, this time with the key.
    dest.Pattern(5);
    expected =
        Expected(dest.surface(), POINT{0, 0}, RECT{0, 0, 20, 15}, source.surface(), c, &keyPixel);
    ASSERT_TRUE(TransparentImage(dest.dc(), c.x, c.y, c.w, c.h, source.bitmap(), c.sx, c.sy, c.sw,
                                 c.sh, key));
    ExpectSame(dest.surface(), expected, "scaled TransparentImage");
  }
}

TEST(GdiBlit, WindowDCOriginAndClipApplyToEveryCopy) {
  Surface window;
  window.Resize(30, 25, 0xFF445566u);
  const POINT origin{4, 6};
  // The clip is 20 by 15, the size the edge cases were written for, but lies at 4, 6 inside a 30
  // by 25 surface. The first case, at 2, 3, therefore lands at 6, 9, and a copy that ignored the
  // clip would mark the border around it.
  const RECT clip{4, 6, 24, 21};
  HDC dc = platform::CreateSurfaceDC(&window, origin, clip, nullptr);
  Canvas source(12, 10);
  source.Pattern(7);
  const uint32_t keyPixel = source.At(5, 5);
  for (const Copy& c : kEdgeCases) {
    // The surface gets its plain background back before each copy. The DC was made with a pointer
    // to this same surface, so the later drawing goes into the refilled picture.
    window.Resize(30, 25, 0xFF445566u);
    Surface expected = Expected(window, origin, clip, source.surface(), c, nullptr);
    ASSERT_TRUE(BitBlt(dc, c.x, c.y, c.w, c.h, source.dc(), c.sx, c.sy, SRCCOPY));
    ExpectSame(window, expected, "BitBlt into a window");
    window.Resize(30, 25, 0xFF445566u);
    expected = Expected(window, origin, clip, source.surface(), c, &keyPixel);
    ASSERT_TRUE(TransparentImage(dc, c.x, c.y, c.w, c.h, source.dc(), c.sx, c.sy, c.sw, c.sh,
                                 platform::ColourFromPixel(keyPixel)));
    ExpectSame(window, expected, "TransparentImage into a window");
  }
  // The DC goes first, while the surface it points to still exists.
  platform::DestroySurfaceDC(dc);
}

TEST(GdiBlit, RandomRectanglesMatchThePixelRule) {
  const unsigned seed = std::random_device{}();
  // The seed differs from run to run, so it is printed to let a failing run be repeated.
  std::printf("GdiBlit.RandomRectanglesMatchThePixelRule seed %u\n", seed);
  std::mt19937 random(seed);
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Canvas dest(23, 17), source(13, 11);
  for (int round = 0; round < 400; ++round) {
    dest.Pattern(static_cast<uint32_t>(round));
    source.Pattern(static_cast<uint32_t>(round) + 1000u);
    const uint32_t keyPixel = source.At(pick(0, 12), pick(0, 10));
    // Braced initialisers are evaluated from left to right, which fixes the order of the draws
    // here. Width and height may be 0, so empty copies come up too.
    Copy c{pick(-30, 30), pick(-30, 30), pick(0, 40), pick(0, 40),
           pick(-20, 20), pick(-20, 20), 0,           0};
    const bool scaled = pick(0, 1) == 1;
    // A separately drawn source side is at least 1; an unscaled one takes the destination's side,
    // which may be 0.
    c.sw = scaled ? pick(1, 30) : c.w;
    c.sh = scaled ? pick(1, 30) : c.h;
    const Surface expected =
        Expected(dest.surface(), POINT{0, 0}, RECT{0, 0, 23, 17}, source.surface(), c, &keyPixel);
    ASSERT_TRUE(TransparentImage(dest.dc(), c.x, c.y, c.w, c.h, source.dc(), c.sx, c.sy, c.sw, c.sh,
                                 platform::ColourFromPixel(keyPixel)));
    ExpectSame(dest.surface(), expected, "random TransparentImage");
    // BitBlt cannot scale, so only rounds with equal sizes repeat the copy with it, on a freshly
    // painted destination.
    if (!scaled) {
      dest.Pattern(static_cast<uint32_t>(round));
      const Surface plain =
          Expected(dest.surface(), POINT{0, 0}, RECT{0, 0, 23, 17}, source.surface(), c, nullptr);
      ASSERT_TRUE(BitBlt(dest.dc(), c.x, c.y, c.w, c.h, source.dc(), c.sx, c.sy, SRCCOPY));
      ExpectSame(dest.surface(), plain, "random BitBlt");
    }
  }
}

TEST(GdiBlit, OverlappingCopiesWithinOnePicture) {
  const Copy cases[] = {
      {2, 1, 10, 8, 0, 0, 10, 8},  // down and right
      {0, 0, 10, 8, 2, 1, 10, 8},  // up and left
      {3, 0, 10, 8, 0, 0, 10, 8},  // along the same rows
      {0, 0, 10, 8, 3, 0, 10, 8},
  };
  for (const Copy& c : cases) {
    Canvas canvas(16, 12);
    canvas.Pattern(9);
    const Surface before = canvas.surface();
    // The untouched picture serves as both destination and source, so the copy must act as if the
    // source had been set aside first. In the first case pixel 4, 2 needs the old colour of 2, 1,
    // which a plain top-down loop would already have overwritten.
    const Surface expected = Expected(before, POINT{0, 0}, RECT{0, 0, 16, 12}, before, c, nullptr);
    ASSERT_TRUE(BitBlt(canvas.dc(), c.x, c.y, c.w, c.h, canvas.dc(), c.sx, c.sy, SRCCOPY));
    ExpectSame(canvas.surface(), expected, "overlapping BitBlt");
    canvas.Pattern(9);
    const uint32_t keyPixel = before.Row(2)[2];
    const Surface keyed = Expected(before, POINT{0, 0}, RECT{0, 0, 16, 12}, before, c, &keyPixel);
    ASSERT_TRUE(TransparentImage(canvas.dc(), c.x, c.y, c.w, c.h, canvas.dc(), c.sx, c.sy, c.sw,
                                 c.sh, platform::ColourFromPixel(keyPixel)));
    ExpectSame(canvas.surface(), keyed, "overlapping TransparentImage");
  }
}

TEST(GdiBlit, ExtremeCoordinatesNeverOverflow) {
  Canvas dest(8, 8), source(8, 8);
  dest.Pattern(11);
  source.Pattern(12);
  const Surface before = dest.surface();
  // The right edge, INT_MAX - 2 + 100, does not fit in an int. The call must still succeed and
  // draw nothing, since the rectangle starts far beyond the 8 columns.
  EXPECT_TRUE(BitBlt(dest.dc(), INT_MAX - 2, 0, 100, 100, source.dc(), 0, 0, SRCCOPY));
  // INT_MIN + INT_MAX is -1, so this huge rectangle ends just before the picture's first pixel.
  EXPECT_TRUE(BitBlt(dest.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, source.dc(), 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dest.dc(), 0, 0, 8, 8, source.dc(), INT_MIN, INT_MAX - 3, SRCCOPY));
  EXPECT_TRUE(StretchBlt(dest.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, source.dc(), INT_MIN,
                         INT_MIN, INT_MAX, INT_MAX, SRCCOPY));
  EXPECT_TRUE(TransparentImage(dest.dc(), INT_MAX, INT_MAX, INT_MAX, INT_MAX, source.bitmap(), 0, 0,
                               8, 8, 0));
  EXPECT_TRUE(PatBlt(dest.dc(), INT_MAX, INT_MAX, INT_MAX, INT_MAX, BLACKNESS));
  // Negative sizes reach back from the corner, here to -4294967296, and the size INT_MIN has no
  // positive counterpart in an int.
  EXPECT_TRUE(PatBlt(dest.dc(), INT_MIN, INT_MIN, INT_MIN, INT_MIN, BLACKNESS));
  ExpectSame(dest.surface(), before, "far away");
  // Negative sizes are refused, not mirrored.
  EXPECT_FALSE(BitBlt(dest.dc(), 0, 0, -4, 4, source.dc(), 0, 0, SRCCOPY));
  EXPECT_FALSE(TransparentImage(dest.dc(), 0, 0, 4, 4, source.bitmap(), 0, 0, -4, 4, 0));
  ExpectSame(dest.surface(), before, "negative sizes");
  // A stretch over the whole range still draws the pixels that land inside.
  EXPECT_TRUE(StretchBlt(dest.dc(), -4, -4, 16, 16, source.dc(), 0, 0, 8, 8, SRCCOPY));
  // Destination pixel 0 is u = 4 of the stretch, and 9 * 8 / 32 gives source pixel 2; pixel 7 is u
  // = 11, and 23 * 8 / 32 gives 5.
  EXPECT_EQ(dest.At(0, 0), source.At(2, 2));
  EXPECT_EQ(dest.At(7, 7), source.At(5, 5));
}

TEST(GdiBlit, PatBltAndFillRectStayInsideTheClip) {
  struct Fill {
    int x, y, w, h;
  };
  // The third fill, 2, 2, -2, -2, covers pixels 0 and 1 each way. The fills at x = 9 and x = 10
  // lie on either side of the right edge, and the last has no width.
  const Fill fills[] = {{-3, -3, 6, 6}, {5, 5, 100, 100}, {2, 2, -2, -2}, {-50, 3, 200, 1},
                        {9, 0, 1, 1},   {10, 0, 1, 1},    {0, 0, 0, 5}};
  for (const Fill& f : fills) {
    Canvas canvas(10, 8);
    canvas.Fill(0xFF000000u);
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    HGDIOBJ old = SelectObject(canvas.dc(), brush);
    ASSERT_TRUE(PatBlt(canvas.dc(), f.x, f.y, f.w, f.h, PATCOPY));
    // A negative width or height reaches back from x or y.
    const int64_t left = f.w < 0 ? int64_t{f.x} + f.w : f.x;
    const int64_t top = f.h < 0 ? int64_t{f.y} + f.h : f.y;
    const int64_t right = left + (f.w < 0 ? -int64_t{f.w} : f.w);
    const int64_t bottom = top + (f.h < 0 ? -int64_t{f.h} : f.h);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 10; ++x) {
        const bool inside = x >= left && x < right && y >= top && y < bottom;
        ASSERT_EQ(canvas.At(x, y), inside ? 0xFF0A141Eu : 0xFF000000u) << x << "," << y;
      }
    }
    // The old brush goes back first, because a GDI object must not be deleted while it is selected
    // into a DC.
    SelectObject(canvas.dc(), old);
    DeleteObject(brush);
  }
  Canvas canvas(4, 4);
  // The rectangle is wider than the canvas on both sides and covers rows 1 and 2, so rows 0 and 3
  // must stay black.
  RECT r{-2, 1, 9, 3};
  EXPECT_EQ(FillRect(canvas.dc(), &r, GetSysColorBrush(COLOR_WINDOW)), 1);
  EXPECT_EQ(canvas.At(0, 0), 0xFF000000u);
  EXPECT_EQ(canvas.At(3, 1), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.At(3, 3), 0xFF000000u);
  // A system colour index + 1 stands for its brush, as on the device.
  RECT top{0, 0, 4, 1};
  EXPECT_EQ(FillRect(canvas.dc(), &top,
                     reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1))),
            1);
  EXPECT_EQ(canvas.At(2, 0), 0xFFC0C0C0u);
  // WHITENESS uses no source, so a null source DC is accepted here.
  EXPECT_TRUE(BitBlt(canvas.dc(), 0, 0, 4, 4, nullptr, 0, 0, WHITENESS));
  EXPECT_EQ(canvas.At(3, 3), 0xFFFFFFFFu);
  EXPECT_FALSE(PatBlt(canvas.dc(), 0, 0, 4, 4, 0x00550009));  // not a raster operation we have
}

TEST(GdiBlit, SetAndGetPixel) {
  Canvas canvas(3, 3);
  EXPECT_EQ(SetPixel(canvas.dc(), 1, 2, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(canvas.dc(), 1, 2), RGB(1, 2, 3));
  // A COLORREF keeps red in its low byte and a pixel keeps blue there, so RGB(1, 2, 3), which is
  // 0x00030201, is stored as 0xFF010203.
  EXPECT_EQ(canvas.At(1, 2), 0xFF010203u);
  // Column 3 is the first one outside a picture 3 wide. Outside pixels are reported with
  // CLR_INVALID by both the setter and the getter.
  EXPECT_EQ(SetPixel(canvas.dc(), 3, 0, RGB(1, 2, 3)), CLR_INVALID);
  EXPECT_EQ(SetPixel(canvas.dc(), -1, 0, RGB(1, 2, 3)), CLR_INVALID);
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 3), CLR_INVALID);
}

}  // namespace
