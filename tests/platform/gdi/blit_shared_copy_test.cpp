// A whole picture copied onto another of its size shares its pixels: every write to either
// side afterwards must leave the other as the copy made it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi.h"
#include "platform/internal/gdi_objects.h"
#include "tests/platform/gdi/gdi_canvas.h"

namespace {

using gdi_test::Canvas;
using platform::PixelVector;

constexpr int kWidth = 24;
constexpr int kHeight = 18;

// A picture's pixels as they are now, in memory of their own.
PixelVector Snapshot(const Canvas& canvas) {
  const platform::Surface& s = canvas.surface();
  return static_cast<const PixelVector&>(s.pixels);
}

struct Write {
  const char* what;
  std::function<void(HDC)> draw;
};

const Write kWrites[] = {
    {"SetPixel", [](HDC dc) { SetPixel(dc, 3, 4, RGB(1, 2, 3)); }},
    {"PatBlt of the whole picture", [](HDC dc) { PatBlt(dc, 0, 0, kWidth, kHeight, BLACKNESS); }},
    {"FillRect of a corner",
     [](HDC dc) {
       HBRUSH brush = CreateSolidBrush(RGB(200, 10, 10));
       RECT r{kWidth - 5, kHeight - 4, kWidth, kHeight};
       FillRect(dc, &r, brush);
       DeleteObject(brush);
     }},
    {"BitBlt of a part of a third picture",
     [](HDC dc) {
       Canvas third(8, 8);
       third.Pattern(99);
       BitBlt(dc, 2, 2, 8, 8, third.dc(), 0, 0, SRCCOPY);
     }},
    {"BitBlt of a whole third picture (shared in turn)",
     [](HDC dc) {
       Canvas third(kWidth, kHeight);
       third.Pattern(77);
       BitBlt(dc, 0, 0, kWidth, kHeight, third.dc(), 0, 0, SRCCOPY);
     }},
    {"BitBlt within the picture itself",
     [](HDC dc) { BitBlt(dc, 1, 1, kWidth - 1, kHeight - 1, dc, 0, 0, SRCCOPY); }},
    {"StretchBlt of a third picture",
     [](HDC dc) {
       Canvas third(4, 4);
       third.Pattern(5);
       StretchBlt(dc, 0, 0, 12, 9, third.dc(), 0, 0, 4, 4, SRCCOPY);
     }},
    {"TransparentImage of a third picture",
     [](HDC dc) {
       Canvas third(6, 6);
       third.Pattern(11);
       TransparentImage(dc, 5, 5, 6, 6, third.dc(), 0, 0, 6, 6, RGB(255, 0, 255));
     }},
    {"ExtTextOutW",
     [](HDC dc) {
       const WCHAR text[] = u"Ab";
       SetBkMode(dc, OPAQUE);
       ExtTextOutW(dc, 1, 1, 0, nullptr, text, 2, nullptr);
     }},
};

// Both sides after a copy of the whole source onto the whole destination, then one write to
// `written`: the side written shows exactly what the same write makes of an unshared picture,
// the other side is what it was.
TEST(GdiSharedCopy, WritesToEitherSideLeaveTheOtherAsCopied) {
  for (const Write& write : kWrites) {
    for (const bool toSource : {true, false}) {
      SCOPED_TRACE(std::string(write.what) + (toSource ? " onto the source" : " onto the copy"));
      Canvas source(kWidth, kHeight);
      Canvas dest(kWidth, kHeight);
      source.Pattern(1);
      dest.Pattern(2);
      ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, kWidth, kHeight, source.dc(), 0, 0, SRCCOPY));
      ASSERT_TRUE(dest.surface().pixels.SharesWith(source.surface().pixels))
          << "the whole copy is shared, not copied";
      const PixelVector copied = Snapshot(source);
      ASSERT_EQ(Snapshot(dest), copied);

      Canvas reference(kWidth, kHeight);
      reference.Pattern(1);
      write.draw(reference.dc());
      write.draw(toSource ? source.dc() : dest.dc());

      const Canvas& written = toSource ? source : dest;
      const Canvas& other = toSource ? dest : source;
      EXPECT_EQ(Snapshot(written), Snapshot(reference));
      EXPECT_EQ(Snapshot(other), copied);
    }
  }
}

// The game's way: the copy's source deleted right after, a new bitmap of the same size made
// and drawn over at once; the copy keeps its picture, and the new bitmap's memory is not it.
TEST(GdiSharedCopy, ANewBitmapAfterTheSourceIsDeletedNeverReachesTheCopy) {
  Canvas dest(kWidth, kHeight);
  PixelVector copied;
  {
    Canvas source(kWidth, kHeight);
    source.Pattern(3);
    BitBlt(dest.dc(), 0, 0, kWidth, kHeight, source.dc(), 0, 0, SRCCOPY);
    copied = Snapshot(source);
  }
  for (int round = 0; round < 3; ++round) {
    Canvas next(kWidth, kHeight);
    EXPECT_FALSE(next.surface().pixels.SharesWith(dest.surface().pixels));
    PatBlt(next.dc(), 0, 0, kWidth, kHeight, WHITENESS);
    EXPECT_EQ(Snapshot(dest), copied) << "round " << round;
  }
  // The copy, now alone with its memory, is written in place and stays whole.
  SetPixel(dest.dc(), 0, 0, RGB(9, 9, 9));
  copied[0] = platform::PixelFromColour(RGB(9, 9, 9));
  EXPECT_EQ(Snapshot(dest), copied);
}

// Copies that are not of a whole picture onto a whole one of its size copy as before.
TEST(GdiSharedCopy, OnlyAWholePictureOntoAWholePictureIsShared) {
  struct Case {
    const char* what;
    int destWidth, destHeight;
    int x, y, w, h, sx, sy;
  };
  const Case cases[] = {
      {"a part", kWidth, kHeight, 0, 0, kWidth - 1, kHeight, 0, 0},
      {"shifted", kWidth, kHeight, 1, 0, kWidth, kHeight, 0, 0},
      {"from a shifted source", kWidth, kHeight, 0, 0, kWidth, kHeight, 0, 1},
      {"onto a larger picture", kWidth + 2, kHeight, 0, 0, kWidth, kHeight, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas source(kWidth, kHeight);
    Canvas dest(c.destWidth, c.destHeight);
    source.Pattern(4);
    ASSERT_TRUE(BitBlt(dest.dc(), c.x, c.y, c.w, c.h, source.dc(), c.sx, c.sy, SRCCOPY));
    EXPECT_FALSE(dest.surface().pixels.SharesWith(source.surface().pixels));
  }
}

}  // namespace
