// The desktop shortcuts: each key reaches its menu command, the menu shows them beside their
// items, and F10 and Alt still open the menu.
#include <map>
#include <string>

#include "engine/engine.h"
#include "platform/internal/backend.h"
#include "platform/module/shortcut_labels.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/menu.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "tests/shell/command_fixture.h"
#include "tests/shell/shell_pixels.h"

namespace commands_test {
namespace {

using platform::MOD_ALT_KEY;
using platform::MOD_CONTROL_KEY;
using platform::MOD_SHIFT_KEY;

class ShortcutTest : public CommandTest {};

TEST_F(ShortcutTest, EachShortcutRunsItsMenuCommandAndNothingElseDoes) {
  const struct {
    const char* name;
    UINT key;
    uint32_t modifiers;
    const char* outcome;
  } cases[] = {
      {"Ctrl+N", 'N', MOD_CONTROL_KEY, "new game"},
      {"F2", VK_F1 + 1, 0, "new game"},
      {"F1", VK_F1, 0, "help"},
      {"Ctrl+Q", 'Q', MOD_CONTROL_KEY, "quit"},
      {"N alone", 'N', 0, "nothing"},
      {"Q alone", 'Q', 0, "nothing"},
      {"Ctrl+Shift+N", 'N', MOD_CONTROL_KEY | MOD_SHIFT_KEY, "nothing"},
      {"Ctrl+F2", VK_F1 + 1, MOD_CONTROL_KEY, "nothing"},
      {"Shift+F1", VK_F1, MOD_SHIFT_KEY, "nothing"},
      {"F3", VK_F1 + 2, 0, "nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    const int32_t games = Record().gamesPlayed;
    const size_t spawned = Device().Spawned().size();
    Device().PressKey(c.key, c.modifiers);
    Game().Pump();
    std::string outcome = "nothing";
    if (Game().Quit()) {
      outcome = "quit";
    } else if (Device().Spawned().size() > spawned) {
      outcome = "help";
    } else if (Record().gamesPlayed > games) {
      outcome = "new game";
    }
    EXPECT_EQ(outcome, c.outcome);
    if (outcome == "quit") {
      // Exit saved the game as the menu's Exit does.
      EXPECT_TRUE(game_test::GameSession::StoredRecord().has_value());
    }
  }
}

// A held key repeats its press (the keyboard's auto-repeat: the key message again, bit 30 of
// its lParam set) until it is let go; a shortcut acts once for the press, and again only for
// the next one.
TEST_F(ShortcutTest, AHeldShortcutActsOncePerPress) {
  const struct {
    const char* name;
    UINT key;
    uint32_t modifiers;
    bool help;  // else a new game
  } cases[] = {
      {"Ctrl+N", 'N', MOD_CONTROL_KEY, false},
      {"F2", VK_F1 + 1, 0, false},
      {"F1", VK_F1, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    const auto acted = [&, games = Record().gamesPlayed, spawned = Device().Spawned().size()] {
      return c.help ? static_cast<int>(Device().Spawned().size() - spawned)
                    : Record().gamesPlayed - games;
    };
    const auto hold = [&](int repeats) {
      if (c.modifiers != 0) Device().KeyDown(VK_CONTROL, c.modifiers);
      // 1.5 s held: the press, then 23 repeats (after 660 ms, 25 a second).
      for (int press = 0; press <= repeats; ++press) {
        Device().KeyDown(c.key, c.modifiers);
        Game().Pump();
      }
      Device().KeyUp(c.key, c.modifiers);
      if (c.modifiers != 0) Device().KeyUp(VK_CONTROL, 0);
      Game().Pump();
    };
    hold(23);
    EXPECT_EQ(acted(), 1);
    hold(0);
    EXPECT_EQ(acted(), 2) << "the next press acts again";
  }
}

TEST_F(ShortcutTest, TheShortcutsPostTheMenusOwnCommand) {
  Start();
  // Nothing happens until the posted command is taken from the queue, as after a menu choice.
  const int32_t games = Record().gamesPlayed;
  SendMessageW(Game().Window(), WM_KEYDOWN, VK_F1 + 1, 0);
  EXPECT_EQ(Record().gamesPlayed, games);
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, Game().Window(), WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, CommandWord(IDM_NEW));
  Game().Pump();
  EXPECT_EQ(Record().gamesPlayed, games + 1);
}

TEST_F(ShortcutTest, F10OpensTheFirstMenuAsAltDoesAndEscapeLeavesIt) {
  for (const bool byAlt : {false, true}) {
    SCOPED_TRACE(byAlt ? "Alt" : "F10");
    Start();
    HWND bar = globals.hwndCommandBar;
    int hotTitle = -99;
    bool popupOpened = false;
    Script({[&] {
              hotTitle = platform::ui::BarState(bar)->hotTitle;
              Device().PressKey(VK_DOWN);  // opens the highlighted title's pop-up
            },
            [&] {
              popupOpened = platform::ui::CommandBarOpenPopup(bar) != nullptr;
              Device().PressKey(VK_ESCAPE);
            }});
    if (byAlt) {
      Device().KeyDown(VK_MENU, MOD_ALT_KEY);
      Device().KeyUp(VK_MENU, 0);
    } else {
      Device().PressKey(0x79);  // F10
    }
    Game().Pump();
    EXPECT_EQ(hotTitle, 0);
    EXPECT_TRUE(popupOpened);
    EXPECT_EQ(platform::ui::CommandBarOpenPopup(bar), nullptr);
  }
}

// How many pixels of the menu's text colour lie in the rectangle of the screen.
int InkIn(game_test::GameSession& game, const RECT& r) {
  int ink = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      if (game_test::Near(game.ScreenPixel(x, y), game_test::kBlack, 40)) ++ink;
    }
  }
  return ink;
}

TEST_F(ShortcutTest, TheMenuShowsEachShortcutInAColumnBesideItsItem) {
  Start();
  HWND bar = globals.hwndCommandBar;
  // Items of the Game pop-up: New (0), High Scores (1), Exit (8).
  RECT items[9] = {};
  int inkNew = 0, inkScores = 0, inkExit = 0;
  int firstNew = -1, firstExit = -1;
  Script({[&] {
    for (int i : {0, 1, 8}) ASSERT_TRUE(platform::ui::CommandBarPopupItemRect(bar, i, &items[i]));
    // The right part of each row: past the widest text ("High Scores..."), to the frame.
    const auto right = [&](int i) {
      return RECT{items[i].left + (items[i].right - items[i].left) / 2 + 10, items[i].top,
                  items[i].right - 2, items[i].bottom};
    };
    inkNew = InkIn(Game(), right(0));
    inkScores = InkIn(Game(), right(1));
    inkExit = InkIn(Game(), right(8));
    // The shortcuts start in one column.
    for (auto [i, first] : {std::pair<int, int*>{0, &firstNew}, {8, &firstExit}}) {
      const RECT r = right(i);
      for (int x = r.left; x < r.right && *first < 0; ++x) {
        for (int y = r.top; y < r.bottom; ++y) {
          if (game_test::Near(Game().ScreenPixel(x, y), game_test::kBlack, 40)) {
            *first = x;
            break;
          }
        }
      }
    }
    EXPECT_TRUE(Game().SaveScreen("commands_menu_shortcuts"));
    Device().PressKey(VK_ESCAPE);
  }});
  TapAt(TitleCentre(0));  // opened by pen, nothing highlighted: every text in the menu's ink
  Game().Pump();
  EXPECT_GT(inkNew, 20) << "Ctrl+N beside New";
  EXPECT_GT(inkExit, 20) << "Ctrl+Q beside Exit";
  EXPECT_EQ(inkScores, 0) << "High Scores has no shortcut";
  EXPECT_GE(firstNew, 0);
  EXPECT_EQ(firstNew, firstExit);
}

// The shortcut beside each item of the game's menu bar, by command.
std::map<UINT, std::u16string> ShortcutsOfTheMenu() {
  std::map<UINT, std::u16string> shortcuts;
  const platform::ui::CommandBarState* bar = platform::ui::BarState(globals.hwndCommandBar);
  for (const platform::ui::MenuPopup& popup : bar->menu) {
    for (const platform::ui::MenuItem& item : popup.items) {
      if (!item.separator) shortcuts[item.id] = item.shortcut;
    }
  }
  return shortcuts;
}

TEST_F(ShortcutTest, InThePageTheMenusNameTheKeysThePageGets) {
  const struct {
    platform::ShortcutHost host;
    std::u16string newGame, exit, help;
  } cases[] = {
      {platform::ShortcutHost::Desktop, u"Ctrl+N", u"Ctrl+Q", u"F1"},
      // The browser's window takes Ctrl+N and Ctrl+Q: F2 is New there, and Exit has no key.
      {platform::ShortcutHost::Browser, u"F2", u"", u"F1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host == platform::ShortcutHost::Desktop ? "desktop" : "browser");
    platform::SetShortcutHost(c.host);
    Start();
    std::map<UINT, std::u16string> shortcuts = ShortcutsOfTheMenu();
    platform::SetShortcutHost(platform::ShortcutHost::Desktop);
    EXPECT_EQ(shortcuts[IDM_NEW], c.newGame);
    EXPECT_EQ(shortcuts[IDM_EXIT], c.exit);
    EXPECT_EQ(shortcuts[IDM_HOW_TO_PLAY], c.help);
    EXPECT_EQ(shortcuts[IDM_OPTIONS], u"");
  }
  // Each of the browser's own shortcuts is one the game's menus name on the desktop, and the
  // one the page names for a key it keeps works there: F2 starts a new game.
  Start();
  std::map<UINT, std::u16string> desktop = ShortcutsOfTheMenu();
  for (const platform::BrowserShortcut& shortcut : platform::BrowserShortcuts()) {
    bool named = false;
    for (const auto& [id, text] : desktop) named = named || text == shortcut.desktop;
    EXPECT_TRUE(named) << std::string(shortcut.desktop.begin(), shortcut.desktop.end());
  }
  const int32_t games = Record().gamesPlayed;
  Device().PressKey(VK_F2);
  Game().Pump();
  EXPECT_EQ(Record().gamesPlayed, games + 1);
}

TEST(MenuItemText, TheTextAfterATabOrABellIsTheShortcut) {
  using platform::ui::MenuItem;
  const struct {
    const char16_t* text;
    std::u16string shown;
    char16_t key;
    std::u16string shortcut;
    bool flushRight;
  } cases[] = {
      {u"&New\tCtrl+N", u"New", u'N', u"Ctrl+N", false},
      {u"&How to Play\tF1", u"How to Play", u'H', u"F1", false},
      {u"E&xit\aAlt+F4", u"Exit", u'X', u"Alt+F4", true},
      {u"&Plain", u"Plain", u'P', u"", false},
      {u"A&&B\t&&C\tD", u"A&B", 0, u"&C\tD", false},
      {u"\tOnly", u"", 0, u"Only", false},
  };
  for (const auto& c : cases) {
    MenuItem item;
    platform::ui::ParseItemText(c.text, item);
    EXPECT_EQ(item.text.shown, c.shown);
    EXPECT_EQ(item.text.key, c.key);
    EXPECT_EQ(item.shortcut, c.shortcut);
    EXPECT_EQ(item.shortcutFlushRight, c.flushRight);
  }
}

}  // namespace
}  // namespace commands_test
