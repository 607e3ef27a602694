// The real program ending where its save is refused (a full disk, a read-only data folder):
// the old record stays, standard error says what was not saved, and the program exits cleanly.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/faults/game_home.h"
#include "tests/faults/game_process.h"

namespace faults {
namespace {

namespace fs = std::filesystem;

// The user a read-only folder is tried as when the test runs as root, which ignores modes.
constexpr uid_t kNobody = 65534;

// Hands the whole home to `user`, so that only the folder's mode stands in its way.
void GiveHomeTo(const GameHome& home, uid_t user) {
  lchown(home.Root().c_str(), user, user);
  for (const auto& entry : fs::recursive_directory_iterator(home.Root())) {
    lchown(entry.path().c_str(), user, user);
  }
}

struct Case {
  const char* what;
  const char* reason;  // what standard error gives as the cause
  // Sets the fault up and returns how the program must be started to meet it.
  std::function<Limits(const GameHome&)> prepare;
};

TEST(RefusedSaveTest, KeepsTheOldRecordSaysWhatWasLostAndExitsCleanly) {
  const Case cases[] = {
      {"a full disk: no file may grow past 4 KiB, the registry file is 10 KB",
       "the registry file could not be written",
       [](const GameHome&) {
         return Limits{4096, std::nullopt};
       }},
      {"a read-only data folder", "its folder or file may not be written",
       [](const GameHome& home) {
         Limits limits;
         if (geteuid() == 0) {
           GiveHomeTo(home, kNobody);
           limits.user = kNobody;
         }
         chmod(home.Folder().c_str(), 0500);
         return limits;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHome home;
    const GameState before = GameInProgress();
    StoreRecord(home, before);
    const std::string hiveText = test_support::ReadFile(home.Hive());

    const Outcome outcome = RunToEnd(home, c.prepare(home));
    if (outcome.exited && outcome.status == kCannotChangeUser) {
      std::printf("skipped %s: running as root and no other user could be taken on\n", c.what);
      continue;
    }
    EXPECT_TRUE(outcome.exited) << "killed by signal " << outcome.status;
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_NE(outcome.errors.find("the game was not saved"), std::string::npos) << outcome.errors;
    EXPECT_NE(outcome.errors.find(c.reason), std::string::npos) << outcome.errors;

    chmod(home.Folder().c_str(), 0700);
    EXPECT_EQ(test_support::ReadFile(home.Hive()), hiveText) << "the old file, byte for byte";
    EXPECT_EQ(OtherFiles(home), "") << "no temporary file left behind";
    const std::optional<GameState> loaded = LoadRecord(home);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(SameRecord(*loaded, before));
  }
}

}  // namespace
}  // namespace faults
