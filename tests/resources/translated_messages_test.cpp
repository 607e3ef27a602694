// The game's message boxes read their texts from the string table, so they follow the
// player's language.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "resources/resource_ids.h"
#include "tests/support/game_fixture.h"

namespace {

// Runs one game per case in the case's language, sends the menu command that asks a reset
// question, and compares the single message box recorded with the expected text and caption. The
// language is set before the game starts and put back to 0 after the inner block has destroyed the
// session.
TEST(TranslatedMessages, TheResetQuestionsAreAskedInThePlayersLanguage) {
  const struct {
    const char* name;
    LANGID language;
    UINT command;
    std::u16string text, caption;
  } cases[] = {
      {"English, the high scores", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
       IDM_RESET_HIGH_SCORES, u"Are you sure you want to reset the high scores?", u"Dravik"},
      {"German, the high scores", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), IDM_RESET_HIGH_SCORES,
       u"Möchten Sie die Bestenliste wirklich zurücksetzen?", u"Dravik"},
      {"German, the statistics", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), IDM_RESET_STATISTICS,
       u"Möchten Sie die Spielstatistik wirklich zurücksetzen?", u"Dravik"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetThreadUILanguage(c.language);
    {
      game_test::GameSession game;
      ASSERT_EQ(game.InstanceResult(), 0);
      // Queued before the command is pumped, because the question is asked and answered inside
      // Pump, which leaves no later moment to supply the answer.
      game.QueueMessageBoxAnswer(IDNO);
      PostMessageW(game.Window(), WM_COMMAND, c.command, 0);
      game.Pump();
      ASSERT_EQ(game.MessageBoxes().size(), 1u);
      EXPECT_EQ(game.MessageBoxes()[0].text, c.text);
      EXPECT_EQ(game.MessageBoxes()[0].caption, c.caption);
    }
    SetThreadUILanguage(0);
  }
}

}  // namespace
