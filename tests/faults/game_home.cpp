// The throw-away home of the real program and the record in its registry file.
#include "tests/faults/game_home.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "storage/saved_state.h"

namespace faults {

namespace fs = std::filesystem;

GameHome::GameHome() {
  if (Root().empty()) return;
  for (const fs::path& folder : {Data(), Runtime(), Cache(), Home()}) fs::create_directory(folder);
  chmod(Runtime().c_str(), 0700);
}

GameState GameInProgress() {
  GameState state{};
  ResetGameState(state);
  for (BoardCell& cell : state.cells) cell.piece = PIECE_EMPTY;
  const int32_t pieces[][3] = {{0, 0, 1},          {4, 4, 2},          {4, 5, 2}, {8, 8, 3},
                               {2, 7, PIECE_WILD}, {6, 1, PIECE_BOMB}, {3, 3, 7}};
  for (const auto& [column, row, piece] : pieces) CellAt(state, column, row).piece = piece;
  state.score = 240;
  state.gamesPlayed = 5;
  state.totalScore = 1810;
  state.highScores[0].score = 760;
  std::memcpy(state.highScores[0].name, u"Faults", sizeof u"Faults");
  return state;
}

void StoreRecord(const GameHome& home, const GameState& state) {
  test_support::ScopedVariable data("XDG_DATA_HOME", home.Data().c_str());
  SaveGameState(state);
}

std::optional<GameState> LoadRecord(const GameHome& home) {
  if (!fs::exists(home.Hive())) return std::nullopt;
  test_support::ScopedVariable data("XDG_DATA_HOME", home.Data().c_str());
  GameState state{};
  LoadGameState(state);
  return state;
}

bool SameRecord(const GameState& a, const GameState& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void RestoreHive(const GameHome& home, const std::string& hiveText) {
  fs::remove_all(home.Folder());
  fs::create_directory(home.Folder());
  test_support::WriteFile(home.Hive(), hiveText);
  chmod(home.Hive().c_str(), 0600);
}

std::string OtherFiles(const GameHome& home) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(home.Folder())) {
    if (entry.path() != home.Hive()) found.push_back(entry.path().filename().string());
  }
  std::sort(found.begin(), found.end());
  std::string names;
  for (const std::string& name : found) names += (names.empty() ? "" : " ") + name;
  return names;
}

}  // namespace faults
