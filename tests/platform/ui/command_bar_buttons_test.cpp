// The command bar's place, its picture buttons under the pen, its separators and adornments.
#include <iterator>

#include "platform/internal/surface.h"
#include "platform/message_box.h"
#include "platform/ui/look.h"
#include "tests/platform/ui/command_bar_fixture.h"

namespace command_bar_test {
namespace {

// Works the pen on the bar the fixture has built, then checks the messages the main window
// recorded in received_ or the pixels on the device's screen. Pen input is followed by Pump(), so
// that its messages are handled before anything is checked. Button indexes count the separators
// too: 0, 2, 4 and 6 are separators, 1, 3, 5 and 7 are picture buttons. The last two tests make
// calls that must fail and check that the bar keeps what it had or works without a menu.
uint32_t Face() { return platform::PixelFromColour(platform::ui::kFace); }
uint32_t Shadow() { return platform::PixelFromColour(platform::ui::kFaceShadow); }

TEST_F(CommandBarTest, BarSpansTheTopOfItsParentInOrder) {
  RECT rect{};
  GetWindowRect(bar_, &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(CommandBar_Height(bar_), 26);
  EXPECT_EQ(rect.bottom, 26);
  EXPECT_TRUE(IsWindowVisible(bar_));
  EXPECT_TRUE(CommandBar_IsVisible(bar_));
  EXPECT_EQ(GetParent(bar_), main_);
  EXPECT_EQ(GetDlgCtrlID(bar_), 1);
  // Titles, then the buttons and separators in order, then the adornments at the right edge.
  EXPECT_LT(Title(0).right, Title(1).right);
  EXPECT_LE(Title(1).right, Button(0).left);
  // The right edge is exclusive, so equal values mean neighbours touch with no gap and no shared
  // pixel.
  for (int i = 1; i < 8; ++i) EXPECT_EQ(Button(i - 1).right, Button(i).left);
  EXPECT_LT(Button(0).right - Button(0).left, Button(1).right - Button(1).left);
  EXPECT_LT(Button(7).right, AdornmentRect(CMDBAR_HELP).left);
  // The + 1 lets the two touch: the right edge may equal the next left edge but not pass it.
  EXPECT_LT(AdornmentRect(CMDBAR_HELP).right, AdornmentRect(CMDBAR_OK).left + 1);
  EXPECT_LT(AdornmentRect(CMDBAR_OK).right, AdornmentRect(0).left + 1);
  EXPECT_GE(AdornmentRect(0).right, rect.right - 4);
  EXPECT_EQ(SendMessageW(bar_, TB_BUTTONCOUNT, 0, 0), 8);

  // The result is the visibility before the call: TRUE when a visible bar is hidden, FALSE when a
  // hidden one is shown.
  EXPECT_TRUE(CommandBar_Show(bar_, FALSE));
  EXPECT_FALSE(IsWindowVisible(bar_));
  EXPECT_FALSE(CommandBar_Show(bar_, TRUE));
  EXPECT_TRUE(IsWindowVisible(bar_));
}

TEST_F(CommandBarTest, EachButtonSendsItsCommandFromTheBar) {
  for (int i : {1, 3, 5, 7}) TapAt(Button(i));
  Pump();
  const std::vector<UINT> expected{IDM_NEW, IDM_STATISTICS, IDM_HIGH_SCORES, IDM_OPTIONS};
  EXPECT_EQ(Commands(), expected);
  // This covers all recorded messages, not just commands, so a stray one from elsewhere would fail
  // here too.
  for (const Received& r : received_) {
    EXPECT_EQ(HIWORD(r.wParam), 0);
    EXPECT_EQ(r.lParam, reinterpret_cast<LPARAM>(bar_));
  }
}

TEST_F(CommandBarTest, ButtonIsPressedWhileThePenIsOnItAndFiresOnlyWhenLiftedOnIt) {
  const RECT button = Button(3);
  const POINT on = Centre(button);
  // Reads the screen afresh at each call, so it shows a change only after Pump(). The top left
  // pixel tells the state: face colour when up, shadow when pressed.
  auto corner = [&] { return device_->Screen().Row(button.top)[button.left]; };
  EXPECT_EQ(corner(), Face());

  device_->PenDown(on.x, on.y);
  Pump();
  EXPECT_EQ(corner(), Shadow());  // the sunken edge
  device_->PenMove(on.x, 200);    // slid off, down onto the window
  Pump();
  EXPECT_EQ(corner(), Face());
  device_->PenUp(on.x, 200);
  Pump();
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(Count(WM_LBUTTONUP), 0);  // the lift belongs to the bar that had the pen

  // Leaving and coming back are pumped together here, so the button must follow the whole path and
  // end pressed.
  device_->PenDown(on.x, on.y);
  device_->PenMove(on.x, 200);
  device_->PenMove(on.x + 2, on.y);  // and back onto it
  Pump();
  EXPECT_TRUE(Commands().empty());  // nothing before the lift
  EXPECT_EQ(corner(), Shadow());
  device_->PenUp(on.x + 2, on.y);
  Pump();
  EXPECT_EQ(Commands(), std::vector<UINT>{IDM_STATISTICS});
  EXPECT_EQ(corner(), Face());
}

TEST_F(CommandBarTest, SeparatorsAndEmptyBarTakeNoTaps) {
  for (int i : {0, 2, 4, 6}) TapAt(Button(i));
  const RECT last = Button(7);
  // Row 12 is inside the bar's 26 rows; lower down the tap would reach the main window, which
  // records it.
  device_->Tap(last.right + 10, 12);  // between the buttons and the adornments
  Pump();
  // Checks the whole record, since MainProc also notes button presses and lifts that the bar let
  // through.
  EXPECT_TRUE(received_.empty());
}

TEST_F(CommandBarTest, AdornmentsSendTheirMessages) {
  struct Case {
    DWORD which;
    UINT message;
    WPARAM wParam;
  };
  const Case cases[] = {
      {CMDBAR_HELP, WM_HELP, 0},
      {CMDBAR_OK, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDOK), 0)},
      {0, WM_CLOSE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case starts from an empty record, so the count of one below belongs to this tap alone.
    received_.clear();
    TapAt(AdornmentRect(c.which));
    Pump();
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0].message, c.message);
    EXPECT_EQ(received_[0].wParam, c.wParam);
  }
}

TEST_F(CommandBarTest, AdornmentFlagsBeyondHelpAndOkAreIgnored) {
  RECT rect{};
  // This second call replaces the adornments the fixture asked for. The value 8 has neither the
  // help nor the OK bit, so only the close adornment, asked for as 0, is left.
  ASSERT_TRUE(CommandBar_AddAdornments(bar_, 8, 0));
  EXPECT_FALSE(platform::ui::CommandBarAdornmentRect(bar_, CMDBAR_HELP, &rect));
  EXPECT_FALSE(platform::ui::CommandBarAdornmentRect(bar_, CMDBAR_OK, &rect));
  ASSERT_TRUE(platform::ui::CommandBarAdornmentRect(bar_, 0, &rect));
  TapAt(rect);
  Pump();
  EXPECT_EQ(Count(WM_CLOSE), 1);
}

TEST_F(CommandBarTest, DisabledWindowTakesNoTapsOnItsBar) {
  // Only the parent is disabled, not the bar itself, yet buttons, adornments and titles must all
  // stop answering.
  EnableWindow(main_, FALSE);
  TapAt(Button(1));
  TapAt(AdornmentRect(0));
  TapAt(Title(0));
  Pump();
  EXPECT_TRUE(received_.empty());
  EXPECT_EQ(platform::ui::CommandBarOpenPopup(bar_), nullptr);
}

TEST_F(CommandBarTest, FailuresAreReported) {
  EXPECT_EQ(CommandBar_InsertMenubar(bar_, Module(), kMissingMenuId, 0), 0);
  // The menu inserted before stays.
  RECT rect{};
  EXPECT_TRUE(platform::ui::CommandBarTitleRect(bar_, 0, &rect));

  // A second bar that never had a menu, so a title found on it could not be left from an earlier
  // insert.
  HWND fresh = CommandBar_Create(Module(), main_, 2);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(CommandBar_InsertMenubar(fresh, Module(), kMissingMenuId, 0), 0);
  EXPECT_FALSE(platform::ui::CommandBarTitleRect(fresh, 0, &rect));
  // Failure is -1 because 0 is a valid result, the index of the first image.
  EXPECT_EQ(CommandBar_AddBitmap(fresh, Module(), 999, 4, 0, 0), -1);
  EXPECT_EQ(CommandBar_AddBitmap(fresh, HINST_COMMCTRL, 1, 15, 0, 0), -1);
  CommandBar_Destroy(fresh);
  EXPECT_FALSE(IsWindow(fresh));

  // A window that is no command bar.
  EXPECT_EQ(CommandBar_InsertMenubar(main_, Module(), kMenuId, 0), 0);
  EXPECT_EQ(CommandBar_AddBitmap(main_, HINST_COMMCTRL, IDB_STD_SMALL_COLOR, 15, 0, 0), -1);
  EXPECT_FALSE(CommandBar_AddAdornments(main_, 0, 0));
  EXPECT_EQ(CommandBar_Height(main_), 0);
  EXPECT_EQ(CommandBar_Create(Module(), nullptr, 1), nullptr);
  // Two buttons are announced but the array pointer is null, so the message must be refused.
  EXPECT_EQ(SendMessageW(bar_, TB_ADDBUTTONS, 2, 0), FALSE);
}

TEST_F(CommandBarTest, ABarWhoseMenuCouldNotBeInsertedStillWorksWithoutOne) {
  // As the game goes on when its menu is missing: the rest of the bar is built as usual.
  CommandBar_Destroy(bar_);
  // Stored in bar_ because Button(), AdornmentRect() and the other fixture helpers ask that bar.
  bar_ = CommandBar_Create(Module(), main_, 1);
  ASSERT_NE(bar_, nullptr);
  EXPECT_EQ(CommandBar_InsertMenubar(bar_, Module(), kMissingMenuId, 0), 0);
  EXPECT_EQ(CommandBar_AddBitmap(bar_, HINST_COMMCTRL, IDB_STD_SMALL_COLOR, 16, 0, 0), 0);
  EXPECT_EQ(CommandBar_AddBitmap(bar_, Module(), kButtonsBitmap, 4, 0, 0), 15);
  const TBBUTTON buttons[] = {
      {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, 0},
      {15, static_cast<int>(IDM_NEW), TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
  };
  EXPECT_TRUE(
      SendMessageW(bar_, TB_ADDBUTTONS, std::size(buttons), reinterpret_cast<LPARAM>(buttons)));
  EXPECT_TRUE(CommandBar_AddAdornments(bar_, 11, 0));
  RECT title{};
  EXPECT_FALSE(platform::ui::CommandBarTitleRect(bar_, 0, &title));
  // Without titles the first entry moves to the bar's left margin, where title 0 stands otherwise.
  EXPECT_EQ(Button(0).left, 2);  // nothing before the first separator
  Pump();
  received_.clear();
  // Keys go to the window with the focus, and MainProc offers them to the bar from there.
  SetFocus(main_);
  AltPlus('G');  // no menu to open: no loop starts, and the keys do nothing else
  TapAt(Button(1));
  TapAt(AdornmentRect(CMDBAR_HELP));
  Pump();
  EXPECT_EQ(Commands(), std::vector<UINT>{IDM_NEW});
  EXPECT_EQ(Count(WM_HELP), 1);
  EXPECT_EQ(platform::ui::CommandBarOpenPopup(bar_), nullptr);
}

}  // namespace
}  // namespace command_bar_test
