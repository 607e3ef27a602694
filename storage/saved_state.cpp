// Loading and saving the game record: "Version" and "State" under the game's registry key.
#include "storage/saved_state.h"

#include <cstdio>

#include "engine/engine.h"
#include "platform/registry.h"

namespace {

constexpr LPCWSTR kKeyPath = u"Software\\Ostrel\\Dravik";
constexpr LPCWSTR kVersionName = u"Version";
constexpr LPCWSTR kStateName = u"State";
constexpr DWORD kStateVersion = 6;
constexpr LPCWSTR kShapesName = u"Shapes";

HKEY OpenGameKey(LONG* error = nullptr) {
  HKEY key = nullptr;
  const LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS,
                                      nullptr, &key, nullptr);
  if (error != nullptr) *error = result;
  return result == ERROR_SUCCESS ? key : nullptr;
}

// Why the registry refused, in the player's words.
const char* ReasonFor(LONG error) {
  switch (error) {
    case ERROR_DISK_FULL:
      return "the disk is full";
    case ERROR_ACCESS_DENIED:
      return "its folder or file may not be written";
    case ERROR_FILE_NOT_FOUND:
      return "there is no folder to keep it in";
    case ERROR_OUTOFMEMORY:
      return "out of memory";
    case ERROR_INVALID_DATA:
      return "the registry file is damaged and could not be moved aside";
    default:
      return "the registry file could not be written";
  }
}

// A save that fails cannot be shown in a window (the game is ending), so it is said on
// standard error: a player who started the game from a terminal sees it, and so does the
// desktop's log.
void ReportUnsaved(const char* step, LONG error) {
  std::fprintf(stderr,
               "Dravik: the game was not saved (%s: %s, error %ld); the options, statistics, "
               "high scores and game in progress of this run are lost, the last saved ones "
               "are kept\n",
               step, ReasonFor(error), static_cast<long>(error));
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
  LONG error = ERROR_SUCCESS;
  HKEY key = OpenGameKey(&error);
  if (key == nullptr) {
    ReportUnsaved("the game's registry key cannot be opened", error);
    return;
  }
  // Both values are written, "Version" first, whatever the first write gave; one message.
  const DWORD version = kStateVersion;
  const LONG versionError = RegSetValueExW(key, kVersionName, 0, REG_DWORD,
                                           reinterpret_cast<const BYTE*>(&version), sizeof version);
  const LONG stateError = RegSetValueExW(key, kStateName, 0, REG_BINARY,
                                         reinterpret_cast<const BYTE*>(&state), sizeof state);
  if (versionError != ERROR_SUCCESS) {
    ReportUnsaved("\"Version\" cannot be written", versionError);
  } else if (stateError != ERROR_SUCCESS) {
    ReportUnsaved("\"State\" cannot be written", stateError);
  }
  RegCloseKey(key);
}

int32_t LoadShowShapes() {
  HKEY key = OpenGameKey();
  if (key == nullptr) return 0;
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof value;
  const LONG result = RegQueryValueExW(key, kShapesName, nullptr, &type,
                                       reinterpret_cast<LPBYTE>(&value), &size);
  RegCloseKey(key);
  // Anything but a whole DWORD 1 (missing, another type, short, another number) is off.
  return result == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value && value == 1 ? 1
                                                                                            : 0;
}

void SaveShowShapes(int32_t show) {
  LONG error = ERROR_SUCCESS;
  HKEY key = OpenGameKey(&error);
  if (key == nullptr) return;  // SaveGameState, just before, has said why
  const DWORD value = show != 0 ? 1 : 0;
  error = RegSetValueExW(key, kShapesName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                         sizeof value);
  if (error != ERROR_SUCCESS) {
    std::fprintf(stderr, "Dravik: the shapes setting was not saved (%s, error %ld)\n",
                 ReasonFor(error), static_cast<long>(error));
  }
  RegCloseKey(key);
}
