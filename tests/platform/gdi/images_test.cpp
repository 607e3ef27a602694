// Pictures from a module's resources: bitmaps decoded, scaled and loaded as icons, and icons drawn.
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "platform/internal/gdi_objects.h"
#include "platform/resources.h"
#include "tests/platform/gdi/gdi_canvas.h"
#include "tests/support/test_resources.h"

namespace {

using namespace test_resources;
using gdi_test::Canvas;

class GdiResources : public ::testing::Test {
 protected:
  void SetUp() override { instance_ = Register(); }
  void TearDown() override { platform::RegisterModuleResources(instance_, nullptr); }
  HINSTANCE instance_ = nullptr;
};

const platform::Surface& BitmapPixels(HBITMAP bitmap) {
  return static_cast<platform::GdiBitmap*>(platform::ToGdiObject(bitmap))->surface;
}

// Pictures decoded from a module's files, and scaled ones, begin on 64-byte boundaries as
// every picture does.
TEST_F(GdiResources, LoadedPicturesBeginOnA64ByteBoundary) {
  HBITMAP pictures[] = {
      LoadBitmapW(instance_, MAKEINTRESOURCEW(IDB_PICTURE24)),
      LoadBitmapW(instance_, MAKEINTRESOURCEW(IDB_PICTURE8)),
      static_cast<HBITMAP>(
          LoadImageW(instance_, MAKEINTRESOURCEW(IDB_PICTURE24), IMAGE_BITMAP, 13, 7, 0)),
  };
  for (HBITMAP picture : pictures) {
    ASSERT_NE(picture, nullptr);
    const void* memory = BitmapPixels(picture).Row(0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % 64, 0u);
    DeleteObject(picture);
  }
}

TEST_F(GdiResources, LoadBitmapDecodesTheEmbeddedPictures) {
  HBITMAP picture = LoadBitmapW(instance_, MAKEINTRESOURCEW(IDB_PICTURE24));
  ASSERT_NE(picture, nullptr);
  BITMAP info{};
  ASSERT_GT(GetObjectW(picture, static_cast<int>(sizeof info), &info), 0);
  EXPECT_EQ(info.bmWidth, 5);
  EXPECT_EQ(info.bmHeight, 3);
  const platform::Surface& pixels = BitmapPixels(picture);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(pixels.Row(y)[x], platform::PixelFromColour(Picture24Pixel(x, y))) << x << "," << y;
    }
  }
  HBITMAP paletted = LoadBitmapW(instance_, MAKEINTRESOURCEW(IDB_PICTURE8));
  ASSERT_NE(paletted, nullptr);
  const platform::Surface& indexed = BitmapPixels(paletted);
  ASSERT_EQ(indexed.width, 6);
  ASSERT_EQ(indexed.height, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(indexed.Row(y)[x], platform::PixelFromColour(Picture8Pixel(x, y))) << x << "," << y;
    }
  }
  // Each load is a bitmap of its own: drawing into one leaves the next load as the file is.
  HBITMAP again = LoadBitmapW(instance_, u"#1");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, picture);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, picture);
  PatBlt(dc, 0, 0, 5, 3, BLACKNESS);
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_EQ(BitmapPixels(again).Row(0)[0], platform::PixelFromColour(Picture24Pixel(0, 0)));
  // Loads share the decoded pixels until one is drawn on: a load after the drawing is as the
  // file is too.
  HBITMAP later = LoadBitmapW(instance_, u"#1");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(BitmapPixels(later).Row(2)[4], platform::PixelFromColour(Picture24Pixel(4, 2)));
  EXPECT_EQ(BitmapPixels(picture).Row(2)[4], 0xFF000000u);

  EXPECT_TRUE(DeleteObject(picture));
  EXPECT_TRUE(DeleteObject(paletted));
  EXPECT_TRUE(DeleteObject(again));
  EXPECT_TRUE(DeleteObject(later));
}

TEST_F(GdiResources, MissingOrBrokenBitmapsAreNull) {
  EXPECT_EQ(LoadBitmapW(instance_, MAKEINTRESOURCEW(4242)), nullptr);
  EXPECT_EQ(LoadBitmapW(instance_, MAKEINTRESOURCEW(IDB_BROKEN)), nullptr);
  EXPECT_EQ(LoadBitmapW(instance_, u"picture"), nullptr);  // named resources: none here
  EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(IDB_PICTURE24)), nullptr);
  EXPECT_EQ(LoadBitmapW(instance_, MAKEINTRESOURCEW(IDI_ICON32)), nullptr);  // an icon's id
}

TEST_F(GdiResources, LoadImageScalesBitmapsAndIcons) {
  HANDLE bitmap =
      LoadImageW(instance_, MAKEINTRESOURCEW(IDB_PICTURE24), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(BitmapPixels(static_cast<HBITMAP>(bitmap)).width, 5);
  HANDLE wide = LoadImageW(instance_, MAKEINTRESOURCEW(IDB_PICTURE24), IMAGE_BITMAP, 10, 6, 0);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(BitmapPixels(static_cast<HBITMAP>(wide)).width, 10);
  EXPECT_EQ(BitmapPixels(static_cast<HBITMAP>(wide)).Row(5)[9],
            platform::PixelFromColour(Picture24Pixel(4, 2)));
  DeleteObject(bitmap);
  DeleteObject(wide);

  HANDLE small = LoadImageW(instance_, MAKEINTRESOURCEW(IDI_ICON32), IMAGE_ICON, 8, 8, 0);
  ASSERT_NE(small, nullptr);
  const platform::Surface* icon = platform::IconSurface(static_cast<HICON>(small));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 8);
  EXPECT_EQ(icon->height, 8);
  // Each pixel averages two by two: opaque on the left, fading, gone on the right.
  EXPECT_EQ(icon->Row(3)[0], 0xFF0000FFu);
  EXPECT_EQ(icon->Row(3)[4] >> 24, 0x80u);
  EXPECT_EQ(icon->Row(3)[7] >> 24, 0u);
  EXPECT_TRUE(DestroyIcon(static_cast<HICON>(small)));
  EXPECT_EQ(platform::IconSurface(static_cast<HICON>(small)), nullptr);
  EXPECT_EQ(LoadImageW(instance_, MAKEINTRESOURCEW(777), IMAGE_ICON, 16, 16, 0), nullptr);
  EXPECT_EQ(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_ICON32), 7, 16, 16, 0), nullptr);
}

TEST_F(GdiResources, IconsCarryAlphaOrMagentaTransparency) {
  HICON alpha = LoadIconW(instance_, MAKEINTRESOURCEW(IDI_ICON32));
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(LoadIconW(instance_, MAKEINTRESOURCEW(IDI_ICON32)), alpha);  // shared
  EXPECT_TRUE(DestroyIcon(alpha));                                       // a shared icon stays
  const platform::Surface* a = platform::IconSurface(alpha);
  ASSERT_NE(a, nullptr);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(a->Row(5)[x], Icon32Pixel(x, 5)) << x;

  HICON keyed = LoadIconW(instance_, MAKEINTRESOURCEW(IDI_ICON24));
  const platform::Surface* k = platform::IconSurface(keyed);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->Row(0)[0] >> 24, 0u);     // magenta: transparent
  EXPECT_EQ(k->Row(8)[8], 0xFFFF0000u);  // red: opaque
  EXPECT_EQ(platform::IconSurface(reinterpret_cast<HICON>(&a)), nullptr);
  EXPECT_EQ(LoadIconW(instance_, MAKEINTRESOURCEW(IDB_PICTURE24)), nullptr);
}

TEST_F(GdiResources, DrawIconBlendsByAlphaAndStaysInside) {
  Canvas canvas(20, 18);
  canvas.Fill(0xFFFF0000u);
  HICON icon = LoadIconW(instance_, MAKEINTRESOURCEW(IDI_ICON32));
  ASSERT_TRUE(DrawIconEx(canvas.dc(), 6, -4, icon, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(canvas.At(6, 0), 0xFF0000FFu);   // opaque blue
  EXPECT_EQ(canvas.At(15, 0), 0xFF7F0080u);  // half blue over red
  EXPECT_EQ(canvas.At(19, 0), 0xFFFF0000u);  // transparent: red stays
  EXPECT_EQ(canvas.At(5, 0), 0xFFFF0000u);   // left of the icon
  EXPECT_EQ(canvas.At(6, 12), 0xFFFF0000u);  // below it (it ends at row 11)
  EXPECT_EQ(canvas.At(6, 11), 0xFF0000FFu);
  // At a requested size, and with a brush behind it.
  canvas.Fill(0xFF000000u);
  ASSERT_TRUE(
      DrawIconEx(canvas.dc(), 0, 0, icon, 32, 32, 0, GetSysColorBrush(COLOR_WINDOW), DI_NORMAL));
  EXPECT_EQ(canvas.At(19, 17), 0xFF7F7FFFu);  // half blue over white
  EXPECT_EQ(canvas.At(1, 1), 0xFF0000FFu);
  EXPECT_FALSE(DrawIconEx(canvas.dc(), 0, 0, nullptr, 0, 0, 0, nullptr, DI_NORMAL));
}

}  // namespace
