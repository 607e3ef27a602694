// The open menu's loop: the program goes on under it, and it ends safely when the program does.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/internal/surface.h"
#include "platform/internal/window_tree.h"
#include "platform/message_box.h"
#include "tests/platform/ui/command_bar_fixture.h"

namespace command_bar_test {
namespace {

using platform::IsWithin;
using platform::ui::BarState;
using platform::ui::CommandBarOpenPopup;

TEST_F(CommandBarTest, TimersAndPaintsGoOnWhileTheMenuIsOpen) {
  SetTimer(main_, 1, 50, nullptr);
  // Each step returns to the menu's loop before the next one runs. That gives the loop its chance
  // to deliver the timer after the first step and the paint after the second.
  Script({[&] { device_->Advance(50); },
          [&] {
            EXPECT_EQ(Count(WM_TIMER), 1);
            EXPECT_NE(CommandBarOpenPopup(bar_), nullptr);
            InvalidateRect(main_, nullptr, FALSE);
          },
          [&] {
            RECT update{};
            EXPECT_FALSE(GetUpdateRect(main_, &update, FALSE));  // painted inside the menu
            device_->PressKey(VK_ESCAPE);
          }});
  // The tap is only queued here; Pump handles it, and the menu's loop then runs inside Pump until
  // Escape ends it. The script must therefore be in place first.
  TapAt(Title(0));
  Pump();
  KillTimer(main_, 1);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(CommandBarTest, WindowDestroyedUnderTheOpenMenu) {
  destroyOnClose_ = true;
  HWND popup = nullptr;
  Script({[&] {
    // The handle is kept outside the step because the bar can no longer be asked for it once the
    // window is gone.
    popup = CommandBarOpenPopup(bar_);
    device_->CloseRequest();  // the desktop's close button: WM_CLOSE destroys the window
  }});
  TapAt(Title(0));
  Pump();
  EXPECT_EQ(Count(WM_CLOSE), 1);
  EXPECT_FALSE(IsWindow(main_));
  EXPECT_FALSE(IsWindow(bar_));
  // IsWindow is false for a null handle too. Without this check the next one would pass even if
  // the menu had never opened.
  EXPECT_NE(popup, nullptr);
  EXPECT_FALSE(IsWindow(popup));
}

// The screen's pixels within `rect`, row by row.
std::vector<uint32_t> PixelsOf(const platform::Surface& screen, const RECT& rect) {
  // The right and bottom edges are excluded, so a rectangle of 3 by 2 gives 6 pixels. Nothing is
  // clipped: the rectangle has to lie within the screen.
  std::vector<uint32_t> pixels;
  for (int y = rect.top; y < rect.bottom; ++y) {
    pixels.insert(pixels.end(), screen.Row(y) + rect.left, screen.Row(y) + rect.right);
  }
  return pixels;
}

// A timer callback has no parameter for the test's own data, so the answer travels through this
// variable.
int boxAnswer = 0;
void AskFromATimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  // The timer is stopped first because the box runs a message loop of its own, in which the timer
  // would fire again and open another box.
  KillTimer(hwnd, id);
  boxAnswer = MessageBoxW(hwnd, u"Game Over", u"Dravik", MB_OK);
}

TEST_F(CommandBarTest, ABoxThatOpensUnderTheOpenMenuClosesItAndTakesTheKeys) {
  SetFocus(main_);
  // Taken by value: the device's surface changes as the menu is drawn, and this one has to keep
  // the earlier picture.
  const platform::Surface closed = device_->Screen();  // the screen with no menu open
  RECT under{};                                        // the pop-up and its title
  boxAnswer = 0;
  SetTimer(main_, 7, 50, &AskFromATimer);
  Script({[&] {
            HWND popup = CommandBarOpenPopup(bar_);
            ASSERT_NE(popup, nullptr);
            GetWindowRect(popup, &under);
            // Widens the pop-up's rectangle to take in the title above it, since the title's
            // highlight has to vanish as well.
            under.left = std::min(under.left, Title(0).left);
            under.top = Title(0).top;
            EXPECT_EQ(GetCapture(), bar_);
            // Shows that the open menu does change these pixels; otherwise finding them unchanged
            // later would prove nothing.
            EXPECT_NE(PixelsOf(device_->Screen(), under), PixelsOf(closed, under));
            device_->Advance(50);  // the timer asks while the menu is down
          },
          [&] {
            HWND box = GetActiveWindow();
            ASSERT_NE(box, main_);
            EXPECT_EQ(CommandBarOpenPopup(bar_), nullptr);
            EXPECT_EQ(BarState(bar_)->hotTitle, -1);
            EXPECT_NE(GetCapture(), bar_);
            EXPECT_TRUE(IsWithin(box, GetFocus()));
            RECT shown{};
            GetWindowRect(box, &shown);
            // If the box covered part of the area, the comparison below would fail because of the
            // box and not because of the menu.
            ASSERT_TRUE(platform::IsRectEmptyish(platform::IntersectRects(shown, under)));
            EXPECT_EQ(PixelsOf(device_->Screen(), under), PixelsOf(closed, under))
                << "the menu is still drawn";
            // Enter would choose a menu item if the menu still had the keys. IDOK with no command
            // recorded shows that the box got it.
            device_->PressKey(VK_RETURN);  // for the box, which has the focus
          }});
  AltPlus('G');
  Pump();
  EXPECT_EQ(boxAnswer, IDOK);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(GetFocus(), main_);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CommandBarTest, QuitEndsTheMenuAndReachesTheProgramsLoop) {
  // The quit message is taken by the menu's loop, not the program's. It has to be passed on with
  // its code, 3, or the program would keep running after the menu closed.
  Script({[&] { PostQuitMessage(3); }});
  AltPlus('G');
  Pump();
  EXPECT_TRUE(device_->QuitReceived());
  EXPECT_EQ(device_->ExitCode(), 3);
  EXPECT_EQ(CommandBarOpenPopup(bar_), nullptr);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(CommandBarTest, ScreenshotOfTheOpenMenu) {
  std::filesystem::create_directories("screenshots");
  Script({[&] {
    EXPECT_TRUE(device_->SavePng("screenshots/command_bar_menu.png"));
    device_->PressKey(VK_ESCAPE);
  }});
  // The Game pop-up with "Statistics..." highlighted by the keyboard.
  AltPlus('G');
  device_->PressKey(VK_DOWN);
  device_->PressKey(VK_DOWN);
  Pump();
  EXPECT_TRUE(std::filesystem::exists("screenshots/command_bar_menu.png"));
}

}  // namespace
}  // namespace command_bar_test
