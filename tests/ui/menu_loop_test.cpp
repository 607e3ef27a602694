// The open menu's loop: the program goes on under it, and it ends safely when the program does.
#include <filesystem>

#include "tests/ui/command_bar_fixture.h"

namespace command_bar_test {
namespace {

using platform::ui::CommandBarOpenPopup;

TEST_F(CommandBarTest, TimersAndPaintsGoOnWhileTheMenuIsOpen) {
  SetTimer(main_, 1, 50, nullptr);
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
  TapAt(Title(0));
  Pump();
  KillTimer(main_, 1);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(CommandBarTest, WindowDestroyedUnderTheOpenMenu) {
  destroyOnClose_ = true;
  HWND popup = nullptr;
  Script({[&] {
    popup = CommandBarOpenPopup(bar_);
    device_->CloseRequest();  // the desktop's close button: WM_CLOSE destroys the window
  }});
  TapAt(Title(0));
  Pump();
  EXPECT_EQ(Count(WM_CLOSE), 1);
  EXPECT_FALSE(IsWindow(main_));
  EXPECT_FALSE(IsWindow(bar_));
  EXPECT_NE(popup, nullptr);
  EXPECT_FALSE(IsWindow(popup));
}

TEST_F(CommandBarTest, QuitEndsTheMenuAndReachesTheProgramsLoop) {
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
