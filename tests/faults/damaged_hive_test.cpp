// The real program started on a damaged registry file: the file is kept aside, the game starts
// with fresh defaults and saves a good file, and a later damaged file never replaces the first.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/engine.h"
#include "tests/faults/game_home.h"
#include "tests/faults/game_process.h"

namespace faults {
namespace {

// `good` with its "Version" 5 instead of 6.
std::string OlderVersion(std::string good) {
  const size_t version = good.find("\"Version\"=dword:00000006");
  if (version != std::string::npos) good[version + 24] = '5';
  return good;
}

TEST(DamagedHiveTest, IsKeptAsideAndTheGameStartsAfresh) {
  GameHome home;
  StoreRecord(home, GameInProgress());
  const std::string good = test_support::ReadFile(home.Hive());
  GameState defaults{};
  ResetHighScores(defaults);

  // The damage of three starts in a row: a file cut off after a line that the record continues
  // on, one of other bytes, then an older game's file that reads well but holds no record this
  // game can load (it still holds the player's names and scores).
  const size_t continued = good.find(",\\\n", good.size() / 2);
  ASSERT_NE(continued, std::string::npos);
  const struct {
    const char* what;
    std::string text;
    const char* keptAs;
  } starts[] = {
      {"cut off in the middle of the record", good.substr(0, continued + 3), "registry.reg.bad"},
      {"not a registry file",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0",
                   10) +
           "garbage\n",
       "registry.reg.bad.1"},
      {"an older game's file", OlderVersion(good), "registry.reg.bad.2"},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.what);
    test_support::WriteFile(home.Hive(), start.text);
    const Outcome outcome = RunToEnd(home);
    EXPECT_TRUE(outcome.exited && outcome.status == 0) << outcome.errors;
    EXPECT_NE(outcome.errors.find("moved to " + (home.Folder() / start.keptAs).string()),
              std::string::npos)
        << outcome.errors;
    EXPECT_EQ(test_support::ReadFile(home.Folder() / start.keptAs), start.text)
        << "kept byte for byte";

    // The game saved a good file at its end: it loads without being taken for damage.
    const std::optional<GameState> saved = LoadRecord(home);
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(test_support::ReadFile(home.Hive()).find("\"State\"=hex:"), std::string::npos);
    EXPECT_EQ(saved->gamesPlayed, 0);
    EXPECT_EQ(saved->totalScore, 0);
    EXPECT_EQ(std::memcmp(saved->highScores, defaults.highScores, sizeof defaults.highScores), 0);
  }
  EXPECT_EQ(test_support::ReadFile(home.Folder() / "registry.reg.bad"), starts[0].text)
      << "the first damaged file kept is never replaced";
  EXPECT_EQ(OtherFiles(home), "registry.reg.bad registry.reg.bad.1 registry.reg.bad.2");
}

}  // namespace
}  // namespace faults
