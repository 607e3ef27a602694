// The command bar's spacing: today's on every screen that holds it, closer on a narrow one.
#include <vector>

#include "platform/internal/surface.h"
#include "platform/message_box.h"
#include "platform/ui/look.h"
#include "tests/platform/ui/command_bar_fixture.h"

namespace command_bar_test {
namespace {

using platform::ui::CommandBarOpenPopup;

int Width(const RECT& rect) { return rect.right - rect.left; }

// A bar on a screen of the width the test is given, 240 pixels high or more.
class WidthCommandBarTest : public CommandBarTest, public testing::WithParamInterface<int> {
 protected:
  void Configure(platform::ScreenConfig& config) const override {
    config.screenWidth = GetParam();
    config.screenHeight = GetParam() < 320 ? 320 : 240;  // narrow screens stand upright
  }

  // Every entry left to right: the titles, the eight buttons and separators, the adornments.
  std::vector<RECT> Entries() const {
    std::vector<RECT> entries{Title(0), Title(1)};
    for (int i = 0; i < 8; ++i) entries.push_back(Button(i));
    for (DWORD which : {DWORD{CMDBAR_HELP}, DWORD{CMDBAR_OK}, DWORD{0}}) {
      entries.push_back(AdornmentRect(which));
    }
    return entries;
  }
};

// The widths and gaps the bar has always had, from the screen's left and right edges.
class WideCommandBarTest : public WidthCommandBarTest {};

TEST_P(WideCommandBarTest, KeepsTodaysSpacing) {
  const int screen = GetParam();
  EXPECT_EQ(Title(0).left, 2);
  EXPECT_EQ(Title(1).left, Title(0).right);
  EXPECT_EQ(Button(0).left, Title(1).right);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Width(Button(i)), i % 2 == 0 ? 6 : 23);  // separator, picture button
    if (i > 0) {
      EXPECT_EQ(Button(i).left, Button(i - 1).right);
    }
  }
  const RECT help = AdornmentRect(CMDBAR_HELP);
  const RECT ok = AdornmentRect(CMDBAR_OK);
  const RECT close = AdornmentRect(0);
  EXPECT_EQ(close.right, screen - 2);
  EXPECT_EQ(Width(close), 22);
  EXPECT_EQ(ok.right, close.left - 1);
  EXPECT_EQ(Width(ok), 26);
  EXPECT_EQ(help.right, ok.left - 1);
  EXPECT_EQ(Width(help), 22);
  // A title is its text with six pixels on each side: a wider screen gives the same titles.
  EXPECT_GT(Width(Title(0)), 12);
  EXPECT_GT(Width(Title(1)), 12);
}

// 320 is the narrowest of the handheld's screens.
INSTANTIATE_TEST_SUITE_P(Screens, WideCommandBarTest, testing::Values(640, 480, 320));

// On a screen too narrow for today's spacing every entry still shows whole, in order, apart
// from the next, within the screen, and answers the pen.
class NarrowCommandBarTest : public WidthCommandBarTest {};

TEST_P(NarrowCommandBarTest, EveryEntryIsWholeInOrderAndClearOfTheNext) {
  const int screen = GetParam();
  const std::vector<RECT> entries = Entries();
  EXPECT_GE(entries.front().left, 0);
  EXPECT_LE(entries.back().right, screen);
  for (size_t i = 1; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(entries[i].left, entries[i - 1].right);
  }
  // The last button stands clear of the strip left of the adornments that takes no taps.
  EXPECT_LT(Button(7).right, AdornmentRect(CMDBAR_HELP).left);
  for (int i = 1; i < 8; i += 2) {
    EXPECT_GE(Width(Button(i)), 16 + 2);  // the picture, with room to show it pressed
  }
  EXPECT_GE(Width(Title(0)), 12);

  // Each picture button shows its whole picture (screen pixels at 32 bits are as drawn).
  const platform::Surface& shown = device_->Screen();
  for (int picture = 0; picture < 4; ++picture) {
    SCOPED_TRACE(picture);
    const RECT button = Button(2 * picture + 1);
    const int left = button.left + (Width(button) - 16) / 2;
    const int top = button.top + (button.bottom - button.top - 16) / 2;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const COLORREF colour = ButtonPicturePixel(picture, x, y);
        if (colour == platform::ui::kImageKey) continue;
        ASSERT_EQ(shown.Row(top + y)[left + x], platform::PixelFromColour(colour))
            << x << ", " << y;
      }
    }
  }
}

TEST_P(NarrowCommandBarTest, EachButtonAndAdornmentAnswersATapAtItsMiddle) {
  for (int i : {1, 3, 5, 7}) TapAt(Button(i));
  Pump();
  const std::vector<UINT> expected{IDM_NEW, IDM_STATISTICS, IDM_HIGH_SCORES, IDM_OPTIONS};
  EXPECT_EQ(Commands(), expected);
  received_.clear();
  TapAt(AdornmentRect(CMDBAR_HELP));
  TapAt(AdornmentRect(CMDBAR_OK));
  TapAt(AdornmentRect(0));
  Pump();
  ASSERT_EQ(received_.size(), 3u);
  EXPECT_EQ(received_[0].message, static_cast<UINT>(WM_HELP));
  EXPECT_EQ(received_[1].message, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(received_[1].wParam, MAKEWPARAM(static_cast<WORD>(IDOK), 0));
  EXPECT_EQ(received_[2].message, static_cast<UINT>(WM_CLOSE));
}

// Each title opens its pop-up, which lies within the screen; an item of it is chosen.
TEST_P(NarrowCommandBarTest, EachMenuOpensWithinTheScreen) {
  const int screen = GetParam();
  for (int popup : {0, 1}) {
    SCOPED_TRACE(popup);
    received_.clear();
    TapAt(Title(popup));
    Script({[&] {
      HWND open = CommandBarOpenPopup(bar_);
      ASSERT_NE(open, nullptr);
      RECT rect{};
      GetWindowRect(open, &rect);
      EXPECT_GE(rect.left, 0);
      EXPECT_LE(rect.right, screen);
      EXPECT_LE(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
      TapAt(PopupItem(0));
    }});
    Pump();
    EXPECT_EQ(Commands(), std::vector<UINT>{popup == 0 ? IDM_NEW : IDM_HOW_TO_PLAY});
  }
}

// 240 is a phone held upright; 256 is too narrow for today's spacing as well.
INSTANTIATE_TEST_SUITE_P(Screens, NarrowCommandBarTest, testing::Values(240, 256));

}  // namespace
}  // namespace command_bar_test
