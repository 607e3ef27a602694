// Loading and saving the game record: "Version" and "State" under the game's registry key.
#include "storage/saved_state.h"

#include "engine/engine.h"
#include "platform/registry.h"

namespace {

constexpr LPCWSTR kKeyPath = u"Software\\Ostrel\\Dravik";
constexpr LPCWSTR kVersionName = u"Version";
constexpr LPCWSTR kStateName = u"State";
constexpr DWORD kStateVersion = 6;

HKEY OpenGameKey() {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return nullptr;
  }
  return key;
}

// Reads the stored record into `state`; true only for a whole record of version 6.
bool ReadStoredState(HKEY key, GameState& state) {
  // Zero first: a shorter "Version" leaves the rest of the word as it was.
  DWORD version = 0;
  DWORD type = REG_DWORD;
  DWORD size = sizeof version;
  if (RegQueryValueExW(key, kVersionName, nullptr, &type, reinterpret_cast<LPBYTE>(&version),
                       &size) != ERROR_SUCCESS ||
      version != kStateVersion) {
    return false;
  }
  type = REG_BINARY;
  size = sizeof state;
  if (RegQueryValueExW(key, kStateName, nullptr, &type, reinterpret_cast<LPBYTE>(&state), &size) !=
      ERROR_SUCCESS) {
    return false;
  }
  // A shorter value would leave the tail of the record undefined: the game never writes one,
  // so it counts as missing.
  return size == sizeof state;
}

// A stored selection must name a piece on the board: the turn controller and the painting
// read the selected cell without checking it. Anything else is kept as stored.
void DropUnusableSelection(GameState& state) {
  if (state.selectionActive == 0) return;
  const int32_t column = state.selectedColumn;
  const int32_t row = state.selectedRow;
  if (!IsOnBoard(column, row) || CellAt(state, column, row).piece == PIECE_EMPTY) {
    state.selectionActive = 0;
  }
}

}  // namespace

void LoadGameState(GameState& state) {
  bool loaded = false;
  if (HKEY key = OpenGameKey()) {
    loaded = ReadStoredState(key, state);
    RegCloseKey(key);
  }
  if (loaded) {
    DropUnusableSelection(state);
    return;
  }
  ResetGameState(state);
}

void SaveGameState(const GameState& state) {
  HKEY key = OpenGameKey();
  if (key == nullptr) return;
  const DWORD version = kStateVersion;
  RegSetValueExW(key, kVersionName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&version),
                 sizeof version);
  RegSetValueExW(key, kStateName, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&state),
                 sizeof state);
  RegCloseKey(key);
}
