// Loading and saving the record through the hive file in a throw-away data folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "platform/core/registry_hive.h"
#include "storage/saved_state.h"

namespace {

// A fresh XDG_DATA_HOME for the run, removed afterwards.
class BenchDataHome {
 public:
  BenchDataHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dravik-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    root_ = pattern;
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
  }
  ~BenchDataHome() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  bool Ready() const { return !root_.empty(); }

 private:
  std::string root_;
};

GameState SampleState() {
  GameState state{};
  ResetGameState(state);
  state.score = 4321;
  state.gamesPlayed = 12;
  return state;
}

void BM_LoadGameState(benchmark::State& run) {
  BenchDataHome home;
  if (!home.Ready()) return run.SkipWithError("no temporary folder");
  SaveGameState(SampleState());
  GameState state{};
  for (auto _ : run) {
    LoadGameState(state);
    benchmark::DoNotOptimize(state);
  }
}
BENCHMARK(BM_LoadGameState)->Unit(benchmark::kMicrosecond);

void BM_SaveGameState(benchmark::State& run) {
  BenchDataHome home;
  if (!home.Ready()) return run.SkipWithError("no temporary folder");
  GameState state = SampleState();
  for (auto _ : run) {
    ++state.score;
    SaveGameState(state);
  }
}
BENCHMARK(BM_SaveGameState)->Unit(benchmark::kMillisecond);

// A whole run's storage: start-up load, then the save at exit.
void BM_LoadThenSave(benchmark::State& run) {
  BenchDataHome home;
  if (!home.Ready()) return run.SkipWithError("no temporary folder");
  SaveGameState(SampleState());
  GameState state{};
  for (auto _ : run) {
    LoadGameState(state);
    ++state.score;
    SaveGameState(state);
  }
}
BENCHMARK(BM_LoadThenSave)->Unit(benchmark::kMillisecond);

// Reading a hive of many tiny keys, as large as the registry reads: the time grows in step with
// the number of keys (the complexity line says N or NlgN, never N^2).
void BM_ParseHiveOfManyKeys(benchmark::State& run) {
  std::string text = "REGEDIT4\n";
  for (int64_t key = 0; key < run.range(0); ++key) text += "[k" + std::to_string(key) + "]\n";
  for (auto _ : run) {
    platform::registry::ParseError error;
    benchmark::DoNotOptimize(platform::registry::ParseHive(text, error));
  }
  run.SetComplexityN(run.range(0));
}
BENCHMARK(BM_ParseHiveOfManyKeys)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 17)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
