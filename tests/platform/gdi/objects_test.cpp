// Drawing objects: selection, deletion, stale handles, stock and system objects, device caps.
#include "platform/internal/gdi_objects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "platform/gdi.h"
#include "tests/platform/gdi/gdi_canvas.h"

namespace {

using gdi_test::Canvas;

TEST(GdiObjects, MemoryDCStartsWithOnePixelAndFollowsTheSelectedBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 1);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 30, 20);
  HGDIOBJ original = SelectObject(dc, bitmap);
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 30);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 20);
  // The DC's clip is the whole bitmap. What a new bitmap holds is undefined (the platform
  // promises nothing until it is drawn into), so only its reach is looked at here.
  EXPECT_NE(GetPixel(dc, 0, 0), CLR_INVALID);
  EXPECT_NE(GetPixel(dc, 29, 19), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, 30, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, 0, 20), CLR_INVALID);
  // Selecting the original back returns the bitmap it replaces.
  EXPECT_EQ(SelectObject(dc, original), bitmap);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiObjects, SelectObjectReturnsThePreviousObjectOfEachKind) {
  Canvas canvas(4, 4);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ first = SelectObject(canvas.dc(), red);
  EXPECT_EQ(first, GetStockObject(WHITE_BRUSH));  // a new DC holds the white brush
  EXPECT_EQ(SelectObject(canvas.dc(), blue), red);
  EXPECT_EQ(SelectObject(canvas.dc(), first), blue);

  // Fonts: with no font selected the stock font stands for the default face.
  LOGFONTW lf{};
  lf.lfHeight = 16;
  HFONT font = CreateFontIndirectW(&lf);
  if (font != nullptr) {
    HGDIOBJ before = SelectObject(canvas.dc(), font);
    EXPECT_EQ(before, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(platform::ToDC(canvas.dc())->font, platform::ToGdiObject(font));
    EXPECT_EQ(SelectObject(canvas.dc(), before), font);
    EXPECT_EQ(platform::ToDC(canvas.dc())->font, nullptr);
    EXPECT_TRUE(DeleteObject(font));
  }
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_TRUE(DeleteObject(blue));
}

TEST(GdiObjects, ObjectsInUseAreNotDeletedAndBitmapsBelongToOneDC) {
  Canvas canvas(4, 4);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HGDIOBJ oldBrush = SelectObject(canvas.dc(), brush);
  EXPECT_FALSE(DeleteObject(brush));  // still selected
  EXPECT_FALSE(DeleteObject(canvas.bitmap()));
  HDC other = CreateCompatibleDC(canvas.dc());
  EXPECT_EQ(SelectObject(other, canvas.bitmap()), nullptr);  // already in canvas's DC
  EXPECT_TRUE(DeleteDC(other));
  SelectObject(canvas.dc(), oldBrush);
  EXPECT_TRUE(DeleteObject(brush));
}

// An object stays in use while any DC holds it, however each DC lets go of it: by another
// object selected in its place, or by the DC's end.
TEST(GdiObjects, AnObjectIsFreeOnlyOnceEveryDCHoldingItLetsGo) {
  LOGFONTW lf{};
  lf.lfHeight = 14;
  struct Case {
    const char* what;
    HGDIOBJ object;
    HGDIOBJ other;  // selected in its place to let go of it
  };
  const Case cases[] = {
      {"brush", CreateSolidBrush(RGB(4, 5, 6)), GetStockObject(BLACK_BRUSH)},
      {"font", CreateFontIndirectW(&lf), GetStockObject(SYSTEM_FONT)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.object == nullptr) continue;  // no font face on this machine
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    SelectObject(first, c.object);
    SelectObject(second, c.object);
    SelectObject(first, c.object);  // selected again where it is: still one hold
    SelectObject(first, c.other);
    EXPECT_FALSE(DeleteObject(c.object));  // the second DC holds it still
    EXPECT_TRUE(DeleteDC(second));
    EXPECT_TRUE(DeleteObject(c.object));
    EXPECT_TRUE(DeleteDC(first));
  }

  // A bitmap left selected in a DC that ends may go into another DC, and then be deleted once
  // that one lets go.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 3);
  ASSERT_NE(SelectObject(dc, bitmap), nullptr);
  EXPECT_TRUE(DeleteDC(dc));
  HDC next = CreateCompatibleDC(nullptr);
  HGDIOBJ original = SelectObject(next, bitmap);
  ASSERT_NE(original, nullptr);
  EXPECT_FALSE(DeleteObject(bitmap));
  SelectObject(next, original);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(next));
}

TEST(GdiObjects, SystemAndStockObjectsSurviveDeleteObject) {
  HBRUSH system = GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(DeleteObject(system));
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), system);
  EXPECT_NE(platform::ToGdiObject(system), nullptr);
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  EXPECT_TRUE(DeleteObject(white));
  EXPECT_NE(platform::ToGdiObject(white), nullptr);
  // Still usable afterwards.
  Canvas canvas(2, 2);
  RECT all{0, 0, 2, 2};
  EXPECT_EQ(FillRect(canvas.dc(), &all, system), 1);
  EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), RGB(192, 192, 192));
}

TEST(GdiObjects, StaleAndForeignHandlesAreRefused) {
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  ASSERT_TRUE(DeleteObject(brush));
  EXPECT_EQ(platform::ToGdiObject(brush), nullptr);
  EXPECT_FALSE(DeleteObject(brush));  // deleted twice: refused, not freed again
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(dc, brush), nullptr);
  ASSERT_TRUE(DeleteDC(dc));
  EXPECT_EQ(platform::ToDC(dc), nullptr);
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, BLACKNESS));
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);

  // A handle of another kind, or no object at all.
  int local = 0;
  Canvas canvas(2, 2);
  EXPECT_EQ(platform::ToDC(reinterpret_cast<HDC>(&local)), nullptr);
  EXPECT_EQ(platform::ToGdiObject(&local), nullptr);
  EXPECT_EQ(platform::ToDC(reinterpret_cast<HDC>(canvas.bitmap())), nullptr);
  EXPECT_EQ(platform::ToGdiObject(canvas.dc()), nullptr);
  EXPECT_EQ(SelectObject(canvas.dc(), &local), nullptr);
  EXPECT_FALSE(BitBlt(canvas.dc(), 0, 0, 1, 1, reinterpret_cast<HDC>(&local), 0, 0, SRCCOPY));
  EXPECT_FALSE(TransparentImage(canvas.dc(), 0, 0, 1, 1, &local, 0, 0, 1, 1, 0));
  EXPECT_EQ(GetObjectW(&local, static_cast<int>(sizeof(BITMAP)), &local), 0);
  EXPECT_EQ(CreateCompatibleDC(reinterpret_cast<HDC>(&local)), nullptr);
}

// A thread that has used handles lately still sees them go when another thread frees them.
TEST(GdiObjects, HandlesFreedOnOneThreadAreRefusedOnAnother) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(7, 8, 9));
  auto lookUp = [&](bool* dcLive, bool* brushLive) {
    std::thread([&] {
      *dcLive = platform::ToDC(dc) != nullptr;
      *brushLive = platform::ToGdiObject(brush) != nullptr;
    }).join();
  };
  // Each thread looks them up twice in a row, the second time as one it knows.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_NE(platform::ToDC(dc), nullptr);
    EXPECT_NE(platform::ToGdiObject(brush), nullptr);
  }
  bool dcLive = false, brushLive = false;
  lookUp(&dcLive, &brushLive);
  EXPECT_TRUE(dcLive && brushLive);

  std::thread([&] {
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(brush));
  }).join();
  EXPECT_EQ(platform::ToDC(dc), nullptr);
  EXPECT_EQ(platform::ToGdiObject(brush), nullptr);
  EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, BLACKNESS));
}

TEST(GdiObjects, GetObjectGivesABitmapsSize) {
  Canvas canvas(38, 21);
  BITMAP info{};
  ASSERT_EQ(GetObjectW(canvas.bitmap(), static_cast<int>(sizeof info), &info),
            static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 38);
  EXPECT_EQ(info.bmHeight, 21);
  EXPECT_EQ(info.bmBitsPixel, 32);
  EXPECT_EQ(info.bmPlanes, 1);
  EXPECT_EQ(info.bmWidthBytes, 38 * 4);
  EXPECT_EQ(GetObjectW(canvas.bitmap(), 0, nullptr), static_cast<int>(sizeof info));
  EXPECT_EQ(GetObjectW(canvas.bitmap(), static_cast<int>(sizeof info) - 1, &info),
            0);  // too small: nothing
}

TEST(GdiObjects, CompatibleBitmapSizes) {
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 5), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 5, -1), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 1 << 20, 1 << 20), nullptr);  // absurd: refused
  HBITMAP one = CreateCompatibleBitmap(nullptr, 1, 1);
  EXPECT_NE(one, nullptr);
  EXPECT_TRUE(DeleteObject(one));
}

// A freed bitmap's memory goes to one new bitmap of its size, never to two at once, and a
// bitmap drawn into keeps what was drawn whatever is freed or made after it.
TEST(GdiObjects, BitmapsMadeAfterOthersWereFreedKeepTheirOwnPixels) {
  constexpr int kWidth = 24;
  constexpr int kHeight = 16;
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  HGDIOBJ original = SelectObject(dc, CreateCompatibleBitmap(dc, kWidth, kHeight));
  DeleteObject(SelectObject(dc, original));
  const COLORREF colours[3] = {RGB(200, 10, 10), RGB(10, 200, 10), RGB(10, 10, 200)};
  HBITMAP live[3] = {};
  for (int i = 0; i < 3; ++i) {
    live[i] = CreateCompatibleBitmap(dc, kWidth, kHeight);
    ASSERT_NE(live[i], nullptr);
    SelectObject(dc, live[i]);
    HBRUSH brush = CreateSolidBrush(colours[i]);
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, original);
  }
  // One more freed and made again: the three drawn ones stay as they were.
  DeleteObject(CreateCompatibleBitmap(dc, kWidth, kHeight));
  HBITMAP later = CreateCompatibleBitmap(dc, kWidth, kHeight);
  SelectObject(dc, later);
  PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
  for (int i = 0; i < 3; ++i) {
    SelectObject(dc, live[i]);
    EXPECT_EQ(GetPixel(dc, 0, 0), colours[i]) << "bitmap " << i;
    EXPECT_EQ(GetPixel(dc, kWidth - 1, kHeight - 1), colours[i]) << "bitmap " << i;
  }
  SelectObject(dc, original);
  for (HBITMAP bitmap : live) EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(later));
  EXPECT_TRUE(DeleteDC(dc));
}

// Where the pixels of the picture a DC draws into begin.
const void* PictureMemory(HDC dc) { return platform::ToDC(dc)->target->Row(0); }
bool OnA64ByteBoundary(const void* memory) { return reinterpret_cast<uintptr_t>(memory) % 64 == 0; }

// Every picture's pixels begin on a 64-byte boundary, whatever its size and however it was
// made: new, made again in a freed one's memory, or copied for itself from a shared whole
// copy at its first write (a string copy between pictures 16 bytes off such a boundary runs
// many times slower).
TEST(GdiObjects, EveryPicturesPixelsBeginOnA64ByteBoundary) {
  HDC dc = CreateCompatibleDC(nullptr);
  HDC other = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_TRUE(OnA64ByteBoundary(PictureMemory(dc))) << "the memory DC's own first pixel";
  const SIZE sizes[] = {{1, 1}, {3, 5}, {17, 2}, {24, 16}, {320, 240}, {641, 3}};
  for (const SIZE& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
    for (int round = 0; round < 3; ++round) {  // new, then in the memory freed before
      HBITMAP compatible = CreateCompatibleBitmap(dc, size.cx, size.cy);
      HBITMAP plain = CreateCompatibleBitmap(other, size.cx, size.cy);
      HGDIOBJ original = SelectObject(dc, compatible);
      EXPECT_TRUE(OnA64ByteBoundary(PictureMemory(dc))) << "CreateCompatibleBitmap";
      HGDIOBJ otherOriginal = SelectObject(other, plain);
      EXPECT_TRUE(OnA64ByteBoundary(PictureMemory(other))) << "another one";
      // A whole copy shares the pixels; each side's first write gives it memory of its own.
      PatBlt(other, 0, 0, size.cx, size.cy, WHITENESS);
      BitBlt(dc, 0, 0, size.cx, size.cy, other, 0, 0, SRCCOPY);
      SetPixel(dc, 0, 0, RGB(1, 2, 3));
      SetPixel(other, 0, 0, RGB(4, 5, 6));
      EXPECT_TRUE(OnA64ByteBoundary(PictureMemory(dc))) << "the copy, written";
      EXPECT_TRUE(OnA64ByteBoundary(PictureMemory(other))) << "the source, written";
      SelectObject(dc, original);
      SelectObject(other, otherOriginal);
      DeleteObject(compatible);
      DeleteObject(plain);
    }
  }
  DeleteDC(other);
  DeleteDC(dc);
}

TEST(GdiObjects, SystemColours) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_CAPTIONTEXT), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
  // The game passes COLOR_STATIC with the system-colour flag: 0x40000019.
  EXPECT_EQ(GetSysColorBrush(0x40000019), GetSysColorBrush(COLOR_STATIC));
  EXPECT_EQ(GetSysColor(0x40000019), GetSysColor(COLOR_STATIC));
  // The desktop's background is a mid grey, not the desktop's teal: the game shows it only on
  // grey screens, under black text.
  EXPECT_EQ(GetSysColor(COLOR_BACKGROUND), RGB(160, 160, 160));
  EXPECT_NE(GetSysColorBrush(COLOR_BACKGROUND), nullptr);
  EXPECT_EQ(GetSysColorBrush(27), nullptr);
  EXPECT_EQ(GetSysColorBrush(-1), nullptr);
  EXPECT_EQ(GetSysColorBrush(SYS_COLOR_INDEX_FLAG | 99), nullptr);
  EXPECT_EQ(GetSysColor(1000), 0u);
}

TEST(GdiObjects, StockObjects) {
  Canvas canvas(3, 1);
  const struct {
    int index;
    COLORREF colour;
  } brushes[] = {{WHITE_BRUSH, RGB(255, 255, 255)},
                 {LTGRAY_BRUSH, RGB(192, 192, 192)},
                 {GRAY_BRUSH, RGB(128, 128, 128)},
                 {DKGRAY_BRUSH, RGB(64, 64, 64)},
                 {BLACK_BRUSH, RGB(0, 0, 0)}};
  for (const auto& b : brushes) {
    HGDIOBJ old = SelectObject(canvas.dc(), GetStockObject(b.index));
    ASSERT_TRUE(PatBlt(canvas.dc(), 0, 0, 3, 1, PATCOPY));
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 0), b.colour) << b.index;
    SelectObject(canvas.dc(), old);
  }
  // The hollow brush paints nothing.
  SetPixel(canvas.dc(), 1, 0, RGB(1, 2, 3));
  HGDIOBJ old = SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  EXPECT_TRUE(PatBlt(canvas.dc(), 0, 0, 3, 1, PATCOPY));
  EXPECT_EQ(GetPixel(canvas.dc(), 1, 0), RGB(1, 2, 3));
  SelectObject(canvas.dc(), old);
  EXPECT_EQ(GetStockObject(99), nullptr);
}

TEST(GdiObjects, DepthAndSurfaceDCs) {
  platform::Surface window;
  window.Resize(50, 40, 0xFF112233u);
  HDC dc = platform::CreateSurfaceDC(&window, POINT{5, 10}, RECT{5, 10, 45, 30}, nullptr);
  ASSERT_NE(dc, nullptr);
  const int saved = platform::DeviceBitsPerPixel();
  platform::SetDeviceBitsPerPixel(4);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 4);
  platform::SetDeviceBitsPerPixel(7);  // no such depth: ignored
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 4);
  platform::SetDeviceBitsPerPixel(saved);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 50);

  // Logical (0, 0) is at (5, 10); nothing lands outside the clip.
  EXPECT_TRUE(PatBlt(dc, -10, -10, 100, 100, WHITENESS));
  EXPECT_EQ(window.Row(10)[5], 0xFFFFFFFFu);
  EXPECT_EQ(window.Row(29)[44], 0xFFFFFFFFu);
  EXPECT_EQ(window.Row(9)[5], 0xFF112233u);
  EXPECT_EQ(window.Row(30)[44], 0xFF112233u);
  EXPECT_EQ(window.Row(10)[4], 0xFF112233u);
  EXPECT_EQ(window.Row(10)[45], 0xFF112233u);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
  // A window's DC is not DeleteDC's to free, and takes no bitmap.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
  EXPECT_FALSE(DeleteDC(dc));
  platform::DestroySurfaceDC(dc);
  EXPECT_EQ(platform::ToDC(dc), nullptr);
  EXPECT_TRUE(DeleteObject(bitmap));
}

}  // namespace
