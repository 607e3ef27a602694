// The command table: every menu item and picture button reaching its command by pen and by
// keyboard, the two resets, the help, Exit, the About failure and the ids the game leaves alone.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/commctrl.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/ui/command_bar.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/commands.h"
#include "tests/shell/command_fixture.h"

// The game's resource script (the device finds the program's resources by this name).
extern const ResourceTable ProgramResources;

namespace commands_test {
namespace {

class CommandTableTest : public CommandTest {
 protected:
  // What the last action did, seen from outside: the program ended, a dialog opened (its
  // caption), a message box was asked for (its text), the help viewer started, a new game.
  std::u16string Outcome() {
    if (Game().Quit()) return u"quit";
    if (captions.size() > captionsBefore_) return u"dialog " + captions.back();
    if (Game().MessageBoxes().size() > boxesBefore_)
      return u"box " + Game().MessageBoxes().back().text;
    if (Device().Spawned().size() > spawnedBefore_) return u"help";
    if (Record().gamesPlayed > gamesBefore_) return u"new game";
    return u"nothing";
  }
  void Mark() {
    captionsBefore_ = captions.size();
    boxesBefore_ = Game().MessageBoxes().size();
    spawnedBefore_ = Device().Spawned().size();
    gamesBefore_ = Record().gamesPlayed;
  }

 private:
  size_t captionsBefore_ = 0, boxesBefore_ = 0, spawnedBefore_ = 0;
  int32_t gamesBefore_ = 0;
};

const std::u16string kResetScoresQuestion = u"Are you sure you want to reset the high scores?";
const std::u16string kResetStatisticsQuestion =
    u"Are you sure you want to reset the game statistics?";

TEST_F(CommandTableTest, EveryMenuItemAndPictureButtonReachesItsCommandByPenAndByKeyboard) {
  // A menu item: its pop-up, its place in the pop-up (separators count) and its mnemonic.
  struct Item {
    const char* name;
    int popup, index;
    UINT popupKey, key;
    std::u16string outcome;
    bool dialog;
  };
  const Item items[] = {
      {"New", 0, 0, 'G', 'N', u"new game", false},
      {"High Scores", 0, 1, 'G', 'H', u"dialog High Scores", true},
      {"Statistics", 0, 2, 'G', 'S', u"dialog Statistics", true},
      {"Options", 0, 3, 'G', 'O', u"dialog Options", true},
      {"Reset High Scores", 0, 5, 'G', 'R', u"box " + kResetScoresQuestion, false},
      {"Reset Statistics", 0, 6, 'G', 'T', u"box " + kResetStatisticsQuestion, false},
      {"How to Play", 1, 0, 'H', 'H', u"help", false},
      {"About", 1, 1, 'H', 'A', u"dialog About", true},
      {"Exit", 0, 8, 'G', 'E', u"quit", false},  // last: it ends the game
  };
  for (const Item& item : items) {
    for (const bool byPen : {true, false}) {
      SCOPED_TRACE(std::string(item.name) + (byPen ? " by pen" : " by keyboard"));
      Start();  // a fresh game each time: Exit ends one
      captions.clear();
      Mark();
      std::vector<Step> steps;
      if (byPen) steps.push_back([&] { TapAt(PopupItemCentre(item.index)); });
      if (item.dialog) steps.push_back(NoteAndEscape());
      Script(steps);
      if (byPen) {
        TapAt(TitleCentre(item.popup));
      } else {
        AltPlus(item.popupKey);
        Device().PressKey(item.key);
      }
      Game().Pump();
      EXPECT_EQ(Outcome(), item.outcome);
    }
  }

  // The four picture buttons, left to right, and the bar's help button.
  const struct {
    const char* name;
    int button;  // -1: the help button among the adornments
    std::u16string outcome;
  } buttons[] = {
      {"New", 0, u"new game"},
      {"Statistics", 1, u"dialog Statistics"},
      {"High Scores", 2, u"dialog High Scores"},
      {"Options", 3, u"dialog Options"},
      {"help", -1, u"help"},
  };
  Start();
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    Mark();
    if (b.button >= 0) {
      Script({NoteAndEscape()});
      TapAt(ButtonCentre(b.button));
    } else {
      RECT rect{};
      ASSERT_TRUE(
          platform::ui::CommandBarAdornmentRect(globals.hwndCommandBar, CMDBAR_HELP, &rect));
      POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
      ClientToScreen(globals.hwndCommandBar, &centre);
      TapAt(centre);
    }
    Game().Pump();
    EXPECT_EQ(Outcome(), b.outcome);
  }
}

TEST_F(CommandTableTest, TheResetsAskWithoutAnOwnerAndChangeOnlyWhatTheyName) {
  const struct {
    const char* name;
    unsigned command;
    int answer;
    std::u16string question;
    bool scoresReset, statisticsReset;
  } cases[] = {
      {"high scores, No", IDM_RESET_HIGH_SCORES, IDNO, kResetScoresQuestion, false, false},
      {"high scores, Yes", IDM_RESET_HIGH_SCORES, IDYES, kResetScoresQuestion, true, false},
      {"statistics, No", IDM_RESET_STATISTICS, IDNO, kResetStatisticsQuestion, false, false},
      {"statistics, Yes", IDM_RESET_STATISTICS, IDYES, kResetStatisticsQuestion, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    GameState& record = Record();
    for (int k = 0; k < HIGH_SCORE_ROWS; ++k) {
      record.highScores[k].score = 500 - k;
      record.highScores[k].name[0] = u'A';
      record.highScores[k].name[1] = u'\0';
    }
    record.gamesPlayed = 7;
    record.totalScore = 99;
    record.score = 33;
    record.soundOn = 0;
    const GameState before = record;

    Game().QueueMessageBoxAnswer(c.answer);
    Command(c.command);
    ASSERT_EQ(Game().MessageBoxes().size(), 1u);
    const game_test::MessageBoxSeen& box = Game().MessageBoxes()[0];
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.text, c.question);
    EXPECT_EQ(box.caption, u"Dravik");
    EXPECT_EQ(box.type, MB_YESNO);

    GameState expected = before;
    if (c.scoresReset) ResetHighScores(expected);
    if (c.statisticsReset) ResetStatistics(expected);
    EXPECT_EQ(std::memcmp(&Record(), &expected, sizeof expected), 0)
        << "something else changed (games " << Record().gamesPlayed << ", first score "
        << Record().highScores[0].score << ")";
  }
}

TEST_F(CommandTableTest, TheCommandIsTheLowWordAndOtherIdsGoToTheDefaultHandling) {
  Start();
  // 107 with any notification code in the high word is New.
  for (const unsigned code : {0u, 1u, 0xBEEFu, 0xFFFFu}) {
    SCOPED_TRACE(code);
    Mark();
    Command(CommandWord(IDM_NEW, code));
    EXPECT_EQ(Outcome(), u"new game");
  }
  // Ids outside the table (IDOK from the bar's OK button among them) do nothing, and the
  // handler answers what DefWindowProcW answers: here the length of the title "Dravik".
  for (const unsigned id : {0u, 1u, 2u, 106u, 110u, 999u, 1001u, 40036u, 0xFFFFu}) {
    SCOPED_TRACE(id);
    Mark();
    const GameState before = Record();
    const WPARAM wParam = CommandWord(id, IDM_NEW);  // the New command's id in the high word
    EXPECT_EQ(OnCommand(Game().Window(), WM_GETTEXTLENGTH, wParam, 0),
              DefWindowProcW(Game().Window(), WM_GETTEXTLENGTH, wParam, 0));
    EXPECT_EQ(OnCommand(Game().Window(), WM_GETTEXTLENGTH, wParam, 0), 6);
    Command(wParam);
    EXPECT_EQ(Outcome(), u"nothing");
    EXPECT_EQ(std::memcmp(&Record(), &before, sizeof before), 0);
  }
  // Each command of the table answers 0.
  Script({NoteAndEscape()});
  EXPECT_EQ(OnCommand(Game().Window(), WM_GETTEXTLENGTH, IDM_STATISTICS, 0), 0);
}

TEST_F(CommandTableTest, HowToPlayAndTheHelpMessageStartTheHelpViewerOnTheHelpFile) {
  Start();
  Command(IDM_HOW_TO_PLAY);
  ASSERT_EQ(Device().Spawned().size(), 1u);
  ASSERT_EQ(Device().Spawned()[0].size(), 2u);
  EXPECT_EQ(Device().Spawned()[0][0], "xdg-open");
  EXPECT_NE(Device().Spawned()[0][1].find("Dravik.html"), std::string::npos);
  EXPECT_EQ(SendMessageW(Game().Window(), WM_HELP, 0, 0), 0);
  EXPECT_EQ(Device().Spawned().size(), 2u);
  EXPECT_TRUE(Game().MessageBoxes().empty());
  EXPECT_FALSE(Game().Quit());
}

TEST_F(CommandTableTest, ExitClosesTheGameAndSavesIt) {
  Start();
  Record().score = 321;
  Command(IDM_EXIT);
  EXPECT_TRUE(Game().Quit());
  EXPECT_EQ(Game().ExitCode(), 0);
  ASSERT_TRUE(game_test::GameSession::StoredRecord().has_value());
  EXPECT_EQ(game_test::GameSession::StoredRecord()->score, 321);
}

TEST_F(CommandTableTest, AnAboutBoxThatCannotBeMadeIsReported) {
  Start();
  // The game's module without its dialog templates.
  ResourceTable withoutDialogs = ProgramResources;
  withoutDialogs.dialogs = nullptr;
  withoutDialogs.dialogCount = 0;
  platform::RegisterModuleResources(globals.hInstance, &withoutDialogs);
  Command(IDM_ABOUT);
  Command(IDM_STATISTICS);  // the other dialogs fail without a word
  platform::RegisterModuleResources(globals.hInstance, &ProgramResources);

  ASSERT_EQ(Game().MessageBoxes().size(), 1u);
  const game_test::MessageBoxSeen& box = Game().MessageBoxes()[0];
  EXPECT_EQ(box.owner, Game().Window());
  EXPECT_EQ(box.text, u"Unable to create About Box");
  EXPECT_EQ(box.caption, u"ERROR");
  EXPECT_EQ(box.type, MB_OK);
}

}  // namespace
}  // namespace commands_test
