// The menu and the windows the game opens from it or under it: the key that chose an item
// belongs to the menu, and a box that opens while the menu is down closes it.
#include <string>
#include <vector>

#include "engine/record.h"
#include "platform/ui/command_bar.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "tests/commands/command_fixture.h"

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

}  // namespace
}  // namespace commands_test
