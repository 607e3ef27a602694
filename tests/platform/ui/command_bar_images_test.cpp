// The command bar's pictures: the standard set, the program's bitmap after it, and what buttons
// show.
#include <set>
#include <vector>

#include "platform/gdi.h"
#include "platform/internal/surface.h"
#include "platform/ui/look.h"
#include "tests/platform/ui/command_bar_fixture.h"

namespace command_bar_test {
namespace {

uint32_t Face() { return platform::PixelFromColour(platform::ui::kFace); }

// What picture `picture` of bitmap 121 looks like on the bar: its key colour shows the face.
uint32_t Expected(int picture, int x, int y) {
  const COLORREF colour = ButtonPicturePixel(picture, x, y);
  return colour == platform::ui::kImageKey ? Face() : platform::PixelFromColour(colour);
}

// Whether the 16 by 16 block at (left, top) of the screen shows `picture`.
bool ShowsPicture(const platform::Surface& screen, int left, int top, int picture) {
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (screen.Row(top + y)[left + x] != Expected(picture, x, y)) return false;
    }
  }
  return true;
}

// The pictures of bitmap 121 found anywhere inside `rect` of the screen.
std::set<int> PicturesIn(const platform::Surface& screen, const RECT& rect) {
  std::set<int> found;
  for (int top = rect.top; top + 16 <= rect.bottom; ++top) {
    for (int left = rect.left; left + 16 <= rect.right; ++left) {
      for (int picture = 0; picture < 4; ++picture) {
        if (ShowsPicture(screen, left, top, picture)) found.insert(picture);
      }
    }
  }
  return found;
}

TEST_F(CommandBarTest, StandardPicturesComeFirstAndTheProgramsAfterThem) {
  // The game passes 16 for the standard set, which holds 15: its own pictures start at 15.
  EXPECT_EQ(firstStandardImage_, 0);
  EXPECT_EQ(firstButtonImage_, 15);
  EXPECT_EQ(CommandBar_AddBitmap(bar_, Module(), kButtonsBitmap, 4, 16, 16), 19);
  EXPECT_EQ(CommandBar_AddBitmap(bar_, HINST_COMMCTRL, IDB_STD_SMALL_COLOR, 16, 0, 0), 23);
}

TEST_F(CommandBarTest, EachButtonShowsThePictureOfItsImageIndex) {
  const platform::Surface& screen = device_->Screen();
  // Images 15 to 18 are the program's pictures 0 to 3, in the order of the buttons.
  const int buttons[] = {1, 3, 5, 7};
  for (int picture = 0; picture < 4; ++picture) {
    SCOPED_TRACE(picture);
    EXPECT_EQ(PicturesIn(screen, Button(buttons[picture])), std::set<int>{picture});
  }
}

TEST_F(CommandBarTest, ButtonWithAnUnknownImageShowsNothing) {
  const TBBUTTON button{99, 5000, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0};
  ASSERT_TRUE(SendMessageW(bar_, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&button)));
  Pump();
  const platform::Surface& screen = device_->Screen();
  const RECT rect = Button(8);
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) ASSERT_EQ(screen.Row(y)[x], Face());
  }
  TapAt(rect);  // it still sends its command
  Pump();
  EXPECT_EQ(Commands(), std::vector<UINT>{5000});
}

TEST_F(CommandBarTest, DisabledButtonTakesNoTap) {
  const TBBUTTON button{16, 5001, 0, TBSTYLE_BUTTON, 0, 0};
  ASSERT_TRUE(SendMessageW(bar_, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&button)));
  TapAt(Button(8));
  Pump();
  EXPECT_TRUE(Commands().empty());
}

TEST_F(CommandBarTest, StandardPicturesAreFifteenDistinctDrawings) {
  HBITMAP set = platform::ui::CreateStandardImages();
  ASSERT_NE(set, nullptr);
  BITMAP info{};
  ASSERT_NE(GetObjectW(set, sizeof(info), &info), 0);
  EXPECT_EQ(info.bmWidth, 15 * 16);
  EXPECT_EQ(info.bmHeight, 16);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, set);
  std::set<std::vector<COLORREF>> drawings;
  for (int picture = 0; picture < 15; ++picture) {
    std::vector<COLORREF> pixels;
    int ink = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        pixels.push_back(GetPixel(dc, picture * 16 + x, y));
        ink += pixels.back() != platform::ui::kImageKey ? 1 : 0;
      }
    }
    EXPECT_GT(ink, 20) << "picture " << picture;
    EXPECT_GT(256 - ink, 20) << "picture " << picture << " has no transparent background";
    drawings.insert(pixels);
  }
  EXPECT_EQ(drawings.size(), 15u);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(set);
}

}  // namespace
}  // namespace command_bar_test
