// The command bar's menu from the keyboard: Alt and mnemonics, arrows, Enter, Escape.
#include <functional>
#include <string>
#include <vector>

#include "platform/internal/surface.h"
#include "platform/ui/look.h"
#include "tests/platform/ui/command_bar_fixture.h"

namespace command_bar_test {
namespace {

using platform::ui::BarState;
using platform::ui::CommandBarOpenPopup;

TEST_F(CommandBarTest, KeyboardOnTheMenu) {
  // Every key is queued before the messages are taken: the menu loop takes them in order.
  struct Case {
    const char* name;
    std::function<void()> keys;
    std::vector<UINT> commands;
  };
  auto press = [&](std::initializer_list<UINT> keys) {
    // Each key is pressed and released before the next, in the order listed.
    for (UINT key : keys) device_->PressKey(key);
  };
  auto CtrlPlus = [&](UINT key) {
    // Ctrl is held around the whole press of the other key, and the modifier is passed with each
    // event until Ctrl's own release, which reports none.
    device_->KeyDown(VK_CONTROL, platform::MOD_CONTROL_KEY);
    device_->KeyDown(key, platform::MOD_CONTROL_KEY);
    device_->KeyUp(key, platform::MOD_CONTROL_KEY);
    device_->KeyUp(VK_CONTROL, 0);
  };
  const Case cases[] = {
      {"Alt+G opens Game on its first item; Enter chooses it",
       [&] {
         AltPlus('G');
         press({VK_RETURN});
       },
       {IDM_NEW}},
      {"Down moves to the next item",
       [&] {
         AltPlus('G');
         press({VK_DOWN, VK_RETURN});
       },
       {IDM_HIGH_SCORES}},
      {"Down skips the separator",
       [&] {
         AltPlus('G');
         // The separator has index 4, so four Downs from the first item go 1, 2, 3 and then 5.
         press({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
       },
       {IDM_RESET_HIGH_SCORES}},
      {"Up from the first item wraps to the last",
       [&] {
         AltPlus('G');
         press({VK_UP, VK_RETURN});
       },
       {IDM_EXIT}},
      {"Right goes to the next pop-up",
       [&] {
         AltPlus('G');
         // Right opens Help on its first item, How to Play; Down then moves on to About.
         press({VK_RIGHT, VK_DOWN, VK_RETURN});
       },
       {IDM_ABOUT}},
      {"Left from the first pop-up wraps to the last",
       [&] {
         AltPlus('G');
         press({VK_LEFT, VK_RETURN});
       },
       {IDM_HOW_TO_PLAY}},
      {"Alt+H opens Help",
       [&] {
         AltPlus('H');
         press({VK_RETURN});
       },
       {IDM_HOW_TO_PLAY}},
      {"a mnemonic inside the pop-up chooses its item",
       [&] {
         AltPlus('G');
         // The letter chooses at once, with no Enter after it.
         press({'T'});
       },
       {IDM_RESET_STATISTICS}},
      {"Alt alone, then a mnemonic opens that pop-up",
       [&] {
         AltAlone();
         // H opens Help with its first item highlighted, so Down moves to the second one.
         press({'H', VK_DOWN, VK_RETURN});
       },
       {IDM_ABOUT}},
      {"Alt alone, Right and Down",
       [&] {
         AltAlone();
         // Here Right only moves along the bar, with no pop-up open. Down opens Help on its first
         // item and does not move past it, unlike in the case above.
         press({VK_RIGHT, VK_DOWN, VK_RETURN});
       },
       {IDM_HOW_TO_PLAY}},
      {"Alt alone, Enter opens the first pop-up",
       [&] {
         AltAlone();
         // The first Enter opens Game and the second chooses its first item.
         press({VK_RETURN, VK_RETURN});
       },
       {IDM_NEW}},
      {"F10 puts the keyboard on the bar",
       [&] {
         press({0x79, VK_DOWN, VK_RETURN});
       },
       {IDM_NEW}},
      {"Escape closes without a command",
       [&] {
         AltPlus('G');
         // One Escape must close the pop-up and leave the bar as well; the checks after the cases
         // would find a title still highlighted.
         press({VK_DOWN, VK_ESCAPE});
       },
       {}},
      {"Escape leaves the bar",
       [&] {
         AltAlone();
         press({VK_ESCAPE});
       },
       {}},
      {"Alt again leaves the menu",
       [&] {
         AltPlus('G');
         AltAlone();
       },
       {}},
      {"Alt with a letter that is no mnemonic opens nothing", [&] { AltPlus('Q'); }, {}},
      // Ctrl with a letter types a control character, which is no item's mnemonic: Ctrl+N
      // and Ctrl+E in the open Game menu must not start a new game or end the program.
      {"Ctrl with a mnemonic's letter chooses nothing in a pop-up",
       [&] {
         AltPlus('G');
         CtrlPlus('N');
         CtrlPlus('E');
         press({VK_ESCAPE});
       },
       {}},
      {"Ctrl with a title's letter opens nothing on the bar",
       [&] {
         AltAlone();
         CtrlPlus('H');
         // These Enters show where the keyboard is. Still on the first title, they open Game and
         // choose New; had Ctrl+H opened Help, the first Enter would have chosen How to Play.
         press({VK_RETURN, VK_RETURN});
       },
       {IDM_NEW}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's record is shared by the cases, so it is emptied before each one.
    received_.clear();
    c.keys();
    Pump();
    EXPECT_EQ(Commands(), c.commands);
    // Every case has to end with no pop-up and no highlighted title. This also gives the next case
    // a closed menu to start from.
    EXPECT_EQ(CommandBarOpenPopup(bar_), nullptr);
    EXPECT_EQ(BarState(bar_)->hotTitle, -1);
  }
}

TEST_F(CommandBarTest, KeysGoBackToTheWindowWhenTheMenuCloses) {
  SetFocus(main_);
  AltPlus('G');
  device_->PressKey(VK_ESCAPE);
  // X is queued before the menu has even opened, right behind the Escape that closes it. The
  // single WM_KEYDOWN counted below shows that Escape stayed with the menu and X did not.
  device_->PressKey('X');
  Pump();
  EXPECT_EQ(GetFocus(), main_);
  // Asserted, not expected, because back() on an empty list is undefined.
  ASSERT_EQ(Count(WM_KEYDOWN), 1);
  EXPECT_EQ(received_.back().wParam, static_cast<WPARAM>('X'));
}

TEST_F(CommandBarTest, TheCharacterOfTheKeyThatClosesTheMenuGoesNowhere) {
  // A keyboard gives a letter's character between its press and its release.
  struct Case {
    const char* name;
    std::function<void()> keys;
    std::vector<UINT> commands;
    std::u16string characters;  // what reaches the window once the menu has closed
  };
  // Puts the character between press and release, as a keyboard does. PressKey sends no such text,
  // so the order has to be built by hand.
  auto type = [&](UINT key, const std::u16string& text) {
    device_->KeyDown(key);
    device_->Type(text);
    device_->KeyUp(key);
  };
  const Case cases[] = {
      {"a mnemonic's character",
       [&] {
         AltPlus('G');
         type('N', u"n");
       },
       {IDM_NEW},
       u""},
      {"a key pressed afterwards types",
       [&] {
         AltPlus('G');
         type('N', u"n");
         // The first letter closes the menu and its character is dropped; the second belongs to a
         // new press, so its character has to arrive.
         type('B', u"b");
       },
       {IDM_NEW},
       u"b"},
      {"text after the key's release",
       [&] {
         AltPlus('G');
         // N is already released when the text comes, so x is not N's character and must get
         // through. The dropping may last no longer than the key is held.
         device_->PressKey('N');
         device_->Type(u"x");
       },
       {IDM_NEW},
       u"x"},
      {"Escape's own",
       [&] {
         AltPlus('G');
         type(VK_ESCAPE, u"\x1b");
         type('Q', u"q");
       },
       {},
       u"q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The characters need a window to arrive at once the menu has closed, so each case starts with
    // the focus on the main window.
    SetFocus(main_);
    received_.clear();
    c.keys();
    Pump();
    EXPECT_EQ(Commands(), c.commands);
    std::u16string characters;
    for (const Received& r : received_) {
      if (r.message == WM_CHAR) characters += static_cast<char16_t>(r.wParam);
    }
    EXPECT_EQ(characters, c.characters);
  }
}

TEST_F(CommandBarTest, HighlightedItemFollowsTheArrows) {
  Script({[&] {
    EXPECT_EQ(BarState(bar_)->hotTitle, 0);
    const platform::Surface& screen = device_->Screen();
    auto shown = [&](int item) {
      const RECT rect = PopupItem(item);
      // One pixel in from the item's corner lies on its background, clear of the text, so its
      // colour tells whether the item is highlighted.
      return screen.Row(rect.top + 1)[rect.left + 1];
    };
    const uint32_t highlight = platform::PixelFromColour(platform::ui::kHighlight);
    EXPECT_NE(shown(0), highlight);
    EXPECT_EQ(shown(2), highlight);  // New, High Scores..., Statistics...
    device_->PressKey(VK_ESCAPE);
  }});
  AltPlus('G');
  // Both presses are queued before Pump, so the step above sees the highlight after it has moved
  // from item 0 through 1 to 2.
  device_->PressKey(VK_DOWN);
  device_->PressKey(VK_DOWN);
  Pump();
  EXPECT_TRUE(Commands().empty());
}

}  // namespace
}  // namespace command_bar_test
