// A throw-away home for the real program: its data, runtime and cache folders, and the record
// stored in its registry file, written and read with the game's own code.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/record.h"
#include "tests/support/scratch.h"

namespace faults {

// <tmp>/dravik-faults-XXXXXX holding data/ (XDG_DATA_HOME), run/, cache/ and home/.
class GameHome {
 public:
  GameHome();

  std::filesystem::path Root() const { return root_.Path(); }
  std::filesystem::path Data() const { return Root() / "data"; }
  std::filesystem::path Runtime() const { return Root() / "run"; }
  std::filesystem::path Cache() const { return Root() / "cache"; }
  std::filesystem::path Home() const { return Root() / "home"; }
  std::filesystem::path Folder() const { return Data() / "dravik"; }
  std::filesystem::path Hive() const { return Folder() / "registry.reg"; }

 private:
  test_support::TempFolder root_{"dravik-faults"};
};

// A game in progress: pieces on the board, a score, statistics and one high score; the cell
// rectangles are left zero, so the program's layout changes them and its save differs.
GameState GameInProgress();

// Stores `state` in the home's registry file with SaveGameState.
void StoreRecord(const GameHome& home, const GameState& state);

// The record LoadGameState reads from the home's registry file; nullopt when there is no file.
std::optional<GameState> LoadRecord(const GameHome& home);

// True when both records are the same, byte for byte.
bool SameRecord(const GameState& a, const GameState& b);

// Empties the home's data folder and puts `hiveText` back as its only file, mode 0600.
void RestoreHive(const GameHome& home, const std::string& hiveText);

// The names in the home's data folder that are not the registry file itself, in order.
std::string OtherFiles(const GameHome& home);

}  // namespace faults
