// The menu and the windows the game opens from it or under it: the key that chose an item
// belongs to the menu, and a box that opens while the menu is down closes it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/record.h"
#include "platform/internal/surface.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/dialog_internal.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "tests/shell/command_fixture.h"
#include "tests/support/play_support.h"

namespace commands_test {
namespace {

TEST_F(CommandTest, TheKeyThatChoseNewTypesNothingIntoTheNameEntry) {
  Start();
  Record().score = 75;  // above the tenth row's 0: New asks for the player's name
  std::u16string shownAtOpening = u"(not opened)";
  Script({
      [&] {
        captions.push_back(Caption(OpenDialog()));
        shownAtOpening = ItemText(IDC_PLAYER_NAME);
        Device().Type(u"Bo");
      },
      [&] { Device().PressKey(VK_RETURN); },
      NoteAndEscape(),
  });
  // Alt+G, then N as a keyboard gives it: the press, its character, the release.
  AltPlus('G');
  Device().KeyDown('N');
  Device().Type(u"n");
  Device().KeyUp('N');
  Game().Pump();
  EXPECT_EQ(captions, (std::vector<std::u16string>{u"Congratulations", u"High Scores"}));
  EXPECT_EQ(shownAtOpening, u"");
  EXPECT_EQ(std::u16string(Record().highScores[0].name), u"Bo");
}

// The screen's pixels within `rect`, row by row.
std::vector<uint32_t> PixelsOf(const platform::Surface& screen, const RECT& rect) {
  std::vector<uint32_t> pixels;
  for (int y = rect.top; y < rect.bottom; ++y) {
    pixels.insert(pixels.end(), screen.Row(y) + rect.left, screen.Row(y) + rect.right);
  }
  return pixels;
}

TEST_F(CommandTest, GameOverAtTheEndOfTheFinalGrowClosesTheOpenMenu) {
  // Three cells left in the bottom right corner; moving (8, 6) down to (8, 7) makes no line,
  // and the three new pieces fill the board.
  const GameState board =
      play_test::Board({"*********", "*********", "*********", "*********", "*********",
                        "*********", "*********", "********.", "*******.."});
  const GameState moved = play_test::AfterMove(board, {8, 6}, {8, 7});
  game_test::GameOptions options;
  options.savedRecord = board;
  options.savedRecord->animateMoves = 0;
  options.randomValues = play_test::SpawnDraws(moved, {{play_test::FillerColour(8, 6), 8, 6},
                                                       {play_test::FillerColour(7, 8), 7, 8},
                                                       {play_test::FillerColour(8, 8), 8, 8}});
  options.realMessageBoxes = true;
  Start(options);
  Game().TapCell(8, 6);
  Game().TapCell(8, 7);
  Game().Pump();
  ASSERT_TRUE(globals.growActive);
  const platform::Surface closed = Device().Screen();  // the screen with no menu open

  HWND bar = globals.hwndCommandBar;
  RECT under{};  // the pop-up and its title
  bool menuSeen = false, boxSeen = false;
  int waits = 0, answers = 0;
  Device().SetIdleHook([&] {
    HWND front = GetActiveWindow();
    if (platform::ui::dialogs::DialogFor(front) == nullptr) {
      // The grow goes on under the open menu until the board is full.
      if (HWND popup = platform::ui::CommandBarOpenPopup(bar); popup != nullptr && !menuSeen) {
        menuSeen = true;
        GetWindowRect(popup, &under);
        RECT title{};
        platform::ui::CommandBarTitleRect(bar, 0, &title);
        under.left = std::min(under.left, title.left);
        under.top = title.top;
      }
      if (++waits > 100) {
        ADD_FAILURE() << "no box came";
        Device().PressKey(VK_ESCAPE);
      }
      Device().Advance(25);
      return;
    }
    if (!boxSeen) {
      boxSeen = true;
      EXPECT_EQ(Caption(front), u"Dravik");
      EXPECT_EQ(Caption(GetWindow(front, GW_CHILD)), u"Game Over");  // the text comes first
      EXPECT_EQ(platform::ui::CommandBarOpenPopup(bar), nullptr);
      RECT shown{};
      GetWindowRect(front, &shown);
      EXPECT_TRUE(platform::IsRectEmptyish(platform::IntersectRects(shown, under)));
      EXPECT_EQ(PixelsOf(Device().Screen(), under), PixelsOf(closed, under))
          << "the menu is still drawn over the board";
    }
    if (++answers > 3) {
      ADD_FAILURE() << "the box never got the Return key";
      EndDialog(front, IDOK);
      return;
    }
    Device().PressKey(VK_RETURN);
  });
  AltPlus('G');
  Game().Pump();
  Device().SetIdleHook({});
  EXPECT_TRUE(menuSeen);
  EXPECT_TRUE(boxSeen);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(Record().gamesPlayed, 1);
  EXPECT_EQ(game_test::CountPieces(Record()), 3);  // the new game the box's end started
  EXPECT_EQ(GetFocus(), Game().Window());
}

}  // namespace
}  // namespace commands_test
