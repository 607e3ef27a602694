// The five dialogs as the game opens them: what they show, what they store, and when.
#include "platform/dialogs.h"

#include <climits>
#include <string>
#include <vector>

#include "engine/record.h"
#include "platform/gdi.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_internal.h"
#include "resources/resource_ids.h"
#include "tests/shell/command_fixture.h"

namespace commands_test {
namespace {

TEST_F(CommandTest, StatisticsShowsTheGamesPlayedAndASoundAverage) {
  const struct {
    const char* name;
    int32_t gamesPlayed, totalScore;
    std::u16string games, average;
  } cases[] = {
      {"three games, ten points", 3, 10, u"3", u"3"},
      {"the average truncates toward zero", 2, -7, u"2", u"-3"},
      {"no games yet", 0, 0, u"0", u"0"},
      {"no games but points (a damaged record)", 0, 57, u"0", u"0"},
      {"a quotient that does not fit", -1, INT32_MIN, u"-1", u"2147483647"},
      {"the largest counts", INT32_MAX, INT32_MAX, u"2147483647", u"1"},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Record().gamesPlayed = c.gamesPlayed;
    Record().totalScore = c.totalScore;
    std::u16string games, average;
    LOGFONTW font{};
    Script({[&] {
      games = ItemText(IDC_GAMES_PLAYED);
      average = ItemText(IDC_AVERAGE_SCORE);
      GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(OpenDialog(), WM_GETFONT, 0, 0)),
                 sizeof font, &font);
      if (c.gamesPlayed == 3) {
        EXPECT_TRUE(Game().SaveScreen("commands_statistics"));
      }
      NoteAndEscape()();
    }});
    Command(IDM_STATISTICS);
    EXPECT_EQ(captions.back(), u"Statistics");
    EXPECT_EQ(games, c.games);
    EXPECT_EQ(average, c.average);
    EXPECT_EQ(font.lfHeight, -13);  // 10 points at 96 dots an inch
    // Showing the statistics changes nothing.
    EXPECT_EQ(Record().gamesPlayed, c.gamesPlayed);
    EXPECT_EQ(Record().totalScore, c.totalScore);
  }
}

TEST_F(CommandTest, AboutShowsTheVersionOfTheStringTableAndTheProgramsIcon) {
  Start();
  std::u16string version, product;
  HWND iconControl = nullptr;
  LOGFONTW font{};
  Script({[&] {
    version = ItemText(IDC_VERSION);
    HWND first = GetWindow(OpenDialog(), GW_CHILD);
    product = Caption(first);
    iconControl = GetWindow(first, GW_HWNDNEXT);
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(OpenDialog(), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    EXPECT_NE(SendMessageW(iconControl, platform::ui::dialogs::STM_GETICON, 0, 0), 0);
    EXPECT_TRUE(Game().SaveScreen("commands_about"));
    NoteAndEscape()();
  }});
  Command(IDM_ABOUT);
  EXPECT_EQ(captions, (std::vector<std::u16string>{u"About"}));
  EXPECT_EQ(version, u"Version 1.00");
  EXPECT_EQ(product, u"Dravik for Windows CE");
  EXPECT_NE(iconControl, nullptr);
  EXPECT_EQ(font.lfHeight, -11);  // 8 points
  EXPECT_TRUE(Game().MessageBoxes().empty());
}

TEST_F(CommandTest, OptionsShowsBothOptionsAndStoresThemOnlyOnOk) {
  const struct {
    const char* name;
    UINT closeKey;
    int32_t soundOn, animateMoves;  // afterwards
  } cases[] = {
      {"OK stores both", VK_RETURN, 0, 1},
      {"Cancel stores neither", VK_ESCAPE, 1, 0},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Record().soundOn = 1;
    Record().animateMoves = 0;
    LRESULT soundShown = -1, animateShown = -1;
    Script({
        [&] {
          soundShown = SendDlgItemMessageW(OpenDialog(), IDC_SOUND_EFFECTS, BM_GETCHECK, 0, 0);
          animateShown = SendDlgItemMessageW(OpenDialog(), IDC_ANIMATE_MOVES, BM_GETCHECK, 0, 0);
          Device().PressKey(VK_SPACE);  // the first tab stop, "Sound effects": cleared
          Device().PressKey(VK_TAB);
          Device().PressKey(VK_SPACE);  // "Animate piece movement": ticked
        },
        [&] { Device().PressKey(c.closeKey); },
    });
    Command(IDM_OPTIONS);
    EXPECT_EQ(soundShown, LRESULT{BST_CHECKED});
    EXPECT_EQ(animateShown, LRESULT{BST_UNCHECKED});
    EXPECT_EQ(Record().soundOn, c.soundOn);
    EXPECT_EQ(Record().animateMoves, c.animateMoves);
  }
}

// Fills `field` with `text` and, when it is shorter than the field, its null.
void SetName(char16_t (&field)[HIGH_SCORE_NAME_LENGTH], const std::u16string& text) {
  for (int i = 0; i < HIGH_SCORE_NAME_LENGTH; ++i) {
    field[i] = i < static_cast<int>(text.size()) ? text[static_cast<size_t>(i)] : u'\0';
  }
}

TEST_F(CommandTest, HighScoresShowsEveryRowAndNeverReadsPastANamesField) {
  Start();
  GameState& record = Record();
  for (int k = 0; k < HIGH_SCORE_ROWS; ++k) {
    record.highScores[k].score = 900 - 10 * k;
    SetName(record.highScores[k].name,
            u"Row " + std::u16string(1, static_cast<char16_t>(u'0' + k)));
  }
  // Rows 0 and 9 have lost their null; what follows each field reads as text "AA" and "BB"
  // (row 1's score, and gamesPlayed after the table).
  SetName(record.highScores[0].name, std::u16string(32, u'X'));
  record.highScores[1].score = 0x00410041;
  SetName(record.highScores[9].name, std::u16string(32, u'Z'));
  record.gamesPlayed = 0x00420042;
  SetName(record.highScores[4].name, u"Ωμέγα Привет 😀");

  std::vector<std::u16string> texts;
  Script({[&] {
    for (int id = IDC_HIGH_SCORE_FIRST; id < IDC_HIGH_SCORE_FIRST + 20; ++id) {
      texts.push_back(ItemText(id));
    }
    EXPECT_TRUE(Game().SaveScreen("commands_high_scores"));
    NoteAndEscape()();
  }});
  Command(IDM_HIGH_SCORES);
  EXPECT_EQ(captions, (std::vector<std::u16string>{u"High Scores"}));
  ASSERT_EQ(texts.size(), 20u);
  EXPECT_EQ(texts[0], std::u16string(32, u'X'));
  EXPECT_EQ(texts[1], u"900");
  EXPECT_EQ(texts[2], u"Row 1");
  EXPECT_EQ(texts[3], u"4259905");  // 0x00410041
  EXPECT_EQ(texts[8], u"Ωμέγα Привет 😀");
  EXPECT_EQ(texts[9], u"860");
  EXPECT_EQ(texts[18], std::u16string(32, u'Z'));
  EXPECT_EQ(texts[19], u"810");
}

// The four ways the player closes a dialog.
enum class Way { Enter, Escape, CaptionOk, CloseButton };

void CloseBy(platform::HeadlessDevice& device, Way way) {
  using platform::ui::dialogs::CaptionButton;
  if (way == Way::Enter) return device.PressKey(VK_RETURN);
  if (way == Way::Escape) return device.PressKey(VK_ESCAPE);
  HWND dialog = CommandTest::OpenDialog();
  const RECT button = platform::ui::dialogs::CaptionButtonRect(
      *platform::ui::dialogs::DialogFor(dialog),
      way == Way::CaptionOk ? CaptionButton::Ok : CaptionButton::Close);
  RECT window{};
  GetWindowRect(dialog, &window);
  device.Tap(window.left + (button.left + button.right) / 2,
             window.top + (button.top + button.bottom) / 2);
}

TEST_F(CommandTest, TheNameEntryStoresTheTypedNameHoweverItClosesAndHighScoresShowsIt) {
  const std::u16string forty = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  const struct {
    const char* name;
    std::u16string typed;
    Way close;
    int32_t soundOn;
    std::u16string stored;
    int sounds;
  } cases[] = {
      {"forty letters, Enter", forty, Way::Enter, 1, forty.substr(0, 31), 1},
      {"forty letters, Escape", forty, Way::Escape, 1, forty.substr(0, 31), 1},
      {"nothing typed, the caption's OK", u"", Way::CaptionOk, 1, u"", 1},
      {"another script, the close button", u"Ωμέγα Привет 😀", Way::CloseButton, 1,
       u"Ωμέγα Привет 😀", 1},
      {"sound off", u"Ana", Way::Enter, 0, u"Ana", 0},
      // The 31st and 32nd units are one character: the cut leaves it out whole.
      {"a pair that the cut would split", forty.substr(0, 30) + u"😀", Way::Enter, 1,
       forty.substr(0, 30), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    captions.clear();
    Record().soundOn = c.soundOn;
    Record().score = 75;  // above the tenth row's 0: the abandoned game enters the table
    HWND focus = nullptr, field = nullptr;
    int soundsAtOpening = -1;
    std::u16string shownName, shownScore;
    Script({
        [&] {
          captions.push_back(Caption(OpenDialog()));
          soundsAtOpening = SoundCount(u"Dravik_highscore.wav");
          focus = GetFocus();
          field = GetDlgItem(OpenDialog(), IDC_PLAYER_NAME);
          if (c.typed.empty()) {
            PostMessageW(OpenDialog(), WM_NULL, 0, 0);
          } else {
            Device().Type(c.typed);
          }
        },
        [&] {
          if (c.close == Way::CloseButton) {
            EXPECT_TRUE(Game().SaveScreen("commands_name_entry"));
          }
          CloseBy(Device(), c.close);
        },
        [&] {
          shownName = ItemText(IDC_HIGH_SCORE_FIRST);
          shownScore = ItemText(IDC_HIGH_SCORE_FIRST + 1);
          NoteAndEscape()();
        },
    });
    Command(IDM_NEW);
    EXPECT_EQ(captions, (std::vector<std::u16string>{u"Congratulations", u"High Scores"}));
    EXPECT_EQ(focus, field);
    EXPECT_EQ(soundsAtOpening, c.sounds);  // played as it opened, before any typing
    EXPECT_EQ(SoundCount(u"Dravik_highscore.wav"), c.sounds);
    EXPECT_EQ(std::u16string(Record().highScores[0].name), c.stored);
    EXPECT_EQ(Record().highScores[0].score, 75);
    EXPECT_EQ(shownName, c.stored);
    EXPECT_EQ(shownScore, u"75");
  }
}

}  // namespace
}  // namespace commands_test
