// The real program killed with SIGKILL at random moments, most of them while it saves its record
// at the end of a run: the registry file always loads, with the record before or after the save.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "tests/faults/game_home.h"
#include "tests/faults/game_process.h"

namespace faults {
namespace {

using Clock = std::chrono::steady_clock;
using Microseconds = std::chrono::microseconds;

// DRAVIK_KILLS runs are killed (30 by default; the long form in the README asks for 300).
int KillCount() {
  const char* count = std::getenv("DRAVIK_KILLS");
  return count != nullptr && std::atoi(count) > 0 ? std::atoi(count) : 30;
}

// The seed of the kill moments: DRAVIK_KILL_SEED repeats a run that failed.
uint64_t KillSeed() {
  if (const char* seed = std::getenv("DRAVIK_KILL_SEED")) return std::strtoull(seed, nullptr, 10);
  return std::random_device{}();
}

// How long a whole run takes, and its save from its first write to its last file put in place.
struct RunTimes {
  Microseconds run{0};
  Microseconds save{0};
};

// Three runs left to finish, from the record in `hiveText`; the longest of each span.
RunTimes MeasureRuns(const GameHome& home, const std::string& hiveText) {
  RunTimes times;
  for (int run = 0; run < 3; ++run) {
    RestoreHive(home, hiveText);
    SaveWatch watch(home);
    const Clock::time_point start = Clock::now();
    GameProcess game(home);
    const bool saved = watch.WaitForSave(game);
    const Clock::time_point saving = Clock::now();
    const std::optional<Clock::time_point> placed = watch.LastPlaced(game);
    const Outcome outcome = game.Wait();
    const Clock::time_point end = Clock::now();
    EXPECT_TRUE(saved && placed && outcome.exited && outcome.status == 0) << outcome.errors;
    times.run = std::max(times.run, std::chrono::duration_cast<Microseconds>(end - start));
    if (placed) {
      times.save = std::max(times.save, std::chrono::duration_cast<Microseconds>(*placed - saving));
    }
  }
  return times;
}

// Where the kills left the record.
struct Tally {
  int before = 0;    // the record as it was
  int after = 0;     // the record the save wrote
  int unplaced = 0;  // of those, a temporary file of a cut-off save was left beside it
  int finished = 0;  // the program had ended by itself before the kill came
};

TEST(KilledSaveTest, RegistryHoldsTheRecordFromBeforeOrAfterTheSave) {
  GameHome home;
  const GameState before = GameInProgress();
  StoreRecord(home, before);
  const std::string beforeText = test_support::ReadFile(home.Hive());
  ASSERT_FALSE(beforeText.empty());

  const RunTimes times = MeasureRuns(home, beforeText);
  const std::optional<GameState> after = LoadRecord(home);
  ASSERT_TRUE(after.has_value());
  ASSERT_FALSE(SameRecord(*after, before)) << "the program's save must differ from the record it "
                                              "loaded, or a lost save could not be seen";

  const uint64_t seed = KillSeed();
  std::mt19937_64 random(seed);
  Tally tally;
  const int kills = KillCount();
  for (int kill = 0; kill < kills; ++kill) {
    RestoreHive(home, beforeText);
    // Two kills in three come while the save is under way (or just after it), the third
    // anywhere in the run.
    const bool inSave = kill % 3 != 2;
    const Microseconds span = inSave ? times.save * 5 / 4 : times.run;
    const Microseconds delay{std::uniform_int_distribution<int64_t>(0, span.count())(random)};
    {
      SaveWatch watch(home);
      GameProcess game(home);
      if (!inSave || watch.WaitForSave(game)) std::this_thread::sleep_for(delay);
      if (game.Ended()) ++tally.finished;
      game.Kill();
      game.Wait();
    }
    const std::string left = test_support::ReadFile(home.Hive());
    const std::optional<GameState> loaded = LoadRecord(home);
    const std::string others = OtherFiles(home);
    const std::string where = "kill " + std::to_string(kill) + (inSave ? " in the save, " : ", ") +
                              std::to_string(delay.count()) + " us; seed " + std::to_string(seed);
    ASSERT_TRUE(loaded.has_value()) << where << ": no registry file left";
    ASSERT_EQ(others.find(".bad"), std::string::npos) << where << ": taken for damage:\n" << left;
    if (SameRecord(*loaded, before)) {
      ++tally.before;
    } else if (SameRecord(*loaded, *after)) {
      ++tally.after;
    } else {
      FAIL() << where << ": the record is neither the one before nor the one after the save:\n"
             << left;
    }
    if (others.find(".tmp-") != std::string::npos) ++tally.unplaced;
  }
  std::printf(
      "%d kills (seed %llu; run %lld us, save %lld us): %d left the record before the "
      "save, %d after it, %d a cut-off temporary file, %d came after the end\n",
      kills, static_cast<unsigned long long>(seed), static_cast<long long>(times.run.count()),
      static_cast<long long>(times.save.count()), tally.before, tally.after, tally.unplaced,
      tally.finished);

  // Nothing a killed run leaves behind (its lock, a temporary file) stops the next from saving,
  // and the next run removes the temporary files of cut-off saves.
  test_support::WriteFile(home.Folder() / "registry.reg.tmp-K1ll3d", beforeText.substr(0, 100));
  const Outcome outcome = RunToEnd(home);
  EXPECT_TRUE(outcome.exited && outcome.status == 0) << outcome.errors;
  EXPECT_EQ(OtherFiles(home).find(".tmp-"), std::string::npos) << OtherFiles(home);
  const std::optional<GameState> next = LoadRecord(home);
  ASSERT_TRUE(next.has_value());
  EXPECT_TRUE(SameRecord(*next, *after));
}

}  // namespace
}  // namespace faults
