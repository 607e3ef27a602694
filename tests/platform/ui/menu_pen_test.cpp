// The command bar's menu under the pen: opening, choosing, sliding, closing, and taps elsewhere.
#include <functional>
#include <vector>

#include "platform/internal/surface.h"
#include "platform/ui/look.h"
#include "tests/platform/ui/command_bar_fixture.h"

namespace command_bar_test {
namespace {

using platform::ui::CommandBarOpenPopup;

TEST_F(CommandBarTest, TapOnTitleOpensThePopupBelowItHighlighted) {
  HWND popup = nullptr;
  Script({[&] {
    popup = CommandBarOpenPopup(bar_);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(IsWindowVisible(popup));
    RECT rect{};
    GetWindowRect(popup, &rect);
    EXPECT_EQ(rect.left, Title(0).left);
    // The pop-up lines up with its title's left edge and starts directly under the bar.
    EXPECT_EQ(rect.top, platform::ui::kCommandBarHeight);
    // The open title is drawn highlighted, over every window.
    const platform::Surface& screen = device_->Screen();
    const RECT title = Title(0);
    EXPECT_EQ(screen.Row(title.top + 1)[title.left + 1],
              platform::PixelFromColour(platform::ui::kHighlight));
    EXPECT_TRUE(Commands().empty());
    // Something has to close the menu, because its loop keeps Pump from returning.
    device_->PressKey(VK_ESCAPE);
  }});
  TapAt(Title(0));
  Pump();
  EXPECT_TRUE(Commands().empty());
  // The pop-up's window is destroyed on closing, not merely hidden.
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(CommandBarOpenPopup(bar_), nullptr);
}

TEST_F(CommandBarTest, PenGesturesOnTheMenu) {
  // The first step runs at once, each later one when the open menu waits for the pen.
  struct Case {
    const char* name;
    // Must hold at least one step, since the loop below calls front() and starts the script at the
    // second.
    std::vector<std::function<void()>> steps;
    std::vector<UINT> commands;
  };
  const Case cases[] = {
      {"tap a title, tap an item",
       {[&] { TapAt(Title(0)); }, [&] { TapAt(PopupItem(2)); }},
       {IDM_STATISTICS}},
      {"the second pop-up", {[&] { TapAt(Title(1)); }, [&] { TapAt(PopupItem(1)); }}, {IDM_ABOUT}},
      {"a tap on the other title switches pop-ups",
       {[&] { TapAt(Title(0)); }, [&] { TapAt(Title(1)); }, [&] { TapAt(PopupItem(0)); }},
       {IDM_HOW_TO_PLAY}},
      {"press, slide along the bar and down, lift on the item",
       {[&] {
          const POINT at = Centre(Title(0));
          // No lift follows, so the pen is still down in the next two steps. The press alone opens
          // the first pop-up.
          device_->PenDown(at.x, at.y);
        },
        [&] {
          const POINT at = Centre(Title(1));
          device_->PenMove(at.x, at.y);
        },
        [&] {
          const POINT at = Centre(PopupItem(1));
          // The pen reaches the item and lifts within one step, so both events are handled
          // together with the second pop-up open.
          device_->PenMove(at.x, at.y);
          device_->PenUp(at.x, at.y);
        }},
       {IDM_ABOUT}},
      {"a tap on the open title closes it",
       {[&] { TapAt(Title(0)); }, [&] { TapAt(Title(0)); }},
       {}},
      {"a separator takes no tap",
       {[&] { TapAt(Title(0)); }, [&] { TapAt(PopupItem(4)); },
        [&] { device_->PressKey(VK_ESCAPE); }},
       {}},
      {"a press on an item slid off it chooses nothing",
       {[&] { TapAt(Title(0)); },
        [&] {
          const POINT from = Centre(PopupItem(0));
          const POINT to = Centre(PopupItem(4));  // the separator
          device_->PenDown(from.x, from.y);
          device_->PenMove(to.x, to.y);
          // The press began on item 0 and ends on the separator, so neither may act and the menu
          // stays open. The next step proves it by still finding item 8 to tap; Exit is then the
          // one command.
          device_->PenUp(to.x, to.y);
        },
        [&] { TapAt(PopupItem(8)); }},
       {IDM_EXIT}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    received_.clear();
    // The opening gesture is queued directly, as no menu is waiting yet. The remaining steps use
    // PopupItem, which needs an open pop-up, and so are left to the script.
    c.steps.front()();
    Script({c.steps.begin() + 1, c.steps.end()});
    Pump();
    EXPECT_EQ(Commands(), c.commands);
    EXPECT_EQ(CommandBarOpenPopup(bar_), nullptr);
    EXPECT_EQ(platform::ui::BarState(bar_)->hotTitle, -1);
    // The menu keeps the pen's events for itself, whether they chose an item, switched titles or
    // did nothing.
    EXPECT_EQ(Count(WM_LBUTTONDOWN) + Count(WM_LBUTTONUP), 0);
  }
}

TEST_F(CommandBarTest, MenuCommandCarriesTheItemIdAndNoNotification) {
  Script({[&] { TapAt(PopupItem(0)); }});
  TapAt(Title(0));
  Pump();
  ASSERT_EQ(Count(WM_COMMAND), 1);
  // The low word carries the item's id and the high word the notification code, which is 0 for a
  // menu. A window can tell it from a control's notification by that.
  EXPECT_EQ(received_.back().wParam, MAKEWPARAM(static_cast<WORD>(IDM_NEW), 0));
}

TEST_F(CommandBarTest, TapElsewhereClosesTheMenuAndReachesNothing) {
  HWND popup = nullptr;
  Script({[&] {
    popup = CommandBarOpenPopup(bar_);
    // The whole tap, press and lift, must be used up by closing the menu. If the lift alone got
    // through, the window would see a release without a press.
    device_->Tap(400, 300);  // on the main window, away from the menu
  }});
  TapAt(Title(0));
  Pump();
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(Count(WM_LBUTTONDOWN), 0);
  EXPECT_EQ(Count(WM_LBUTTONUP), 0);
  EXPECT_NE(popup, nullptr);
  EXPECT_FALSE(IsWindow(popup));
  // The next tap is the window's again.
  device_->Tap(400, 300);
  Pump();
  EXPECT_EQ(Count(WM_LBUTTONDOWN), 1);
  EXPECT_EQ(Count(WM_LBUTTONUP), 1);
}

TEST_F(CommandBarTest, TapOnAButtonWhileTheMenuIsOpenOnlyClosesIt) {
  // The button lies on the same bar as the titles, yet it is treated like any other place outside
  // the menu: the tap closes the pop-up and sends no command.
  Script({[&] { TapAt(Button(1)); }});
  TapAt(Title(0));
  Pump();
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(CommandBarOpenPopup(bar_), nullptr);
}

}  // namespace
}  // namespace command_bar_test
