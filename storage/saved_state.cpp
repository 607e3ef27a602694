// Loading and saving the game record: "Version" and "State" under the game's registry key.
#include "storage/saved_state.h"

#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "platform/registry.h"

namespace {

constexpr LPCWSTR kKeyPath = u"Software\\Ostrel\\Dravik";
constexpr LPCWSTR kVersionName = u"Version";
constexpr LPCWSTR kStateName = u"State";
constexpr DWORD kStateVersion = 6;
// Beside "State": whether a full board in it was counted already (see LoadFullBoardCounted).
constexpr LPCWSTR kFullBoardCountedName = u"FullBoardCounted";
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

// What makes the stored values no record the game can load, for the warning; "" when the key
// holds neither value (a first run, or one that ended before its first save), which leaves
// nothing of the player's to keep.
std::string WhyUnusable(HKEY key) {
  DWORD versionSize = 0;
  DWORD stateSize = 0;
  const bool hasVersion =
      RegQueryValueExW(key, kVersionName, nullptr, nullptr, nullptr, &versionSize) == ERROR_SUCCESS;
  const bool hasState =
      RegQueryValueExW(key, kStateName, nullptr, nullptr, nullptr, &stateSize) == ERROR_SUCCESS;
  if (!hasVersion && !hasState) return "";
  if (!hasVersion) return "the game's \"State\" has no \"Version\"";
  DWORD version = 0;
  DWORD size = sizeof version;
  if (versionSize != sizeof version ||
      RegQueryValueExW(key, kVersionName, nullptr, nullptr, reinterpret_cast<LPBYTE>(&version),
                       &size) != ERROR_SUCCESS) {
    return "the game's \"Version\" is " + std::to_string(versionSize) + " bytes, not 4";
  }
  if (version != kStateVersion) {
    return "the game's \"Version\" is " + std::to_string(version) + ", not " +
           std::to_string(kStateVersion);
  }
  if (!hasState) return "the game's \"Version\" has no \"State\"";
  return "the game's \"State\" is " + std::to_string(stateSize) + " bytes, not " +
         std::to_string(sizeof(GameState));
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

// This game never saves a game it has counted (the window's teardown deals the next game
// first), so a full board in a "State" it wrote is always a game still to count: it writes 0.
// An older game wrote no such value; its full board may have been saved under the end-of-game
// dialogs after it was counted, so a missing value reads as counted, as that game took it.
// Written after "State", so a save cut off between the two leaves the older reading.
void WriteFullBoardCounted(HKEY key) {
  const DWORD counted = 0;
  RegSetValueExW(key, kFullBoardCountedName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&counted),
                 sizeof counted);
}

}  // namespace

int32_t LoadFullBoardCounted() {
  HKEY key = OpenGameKey();
  if (key == nullptr) return 1;
  DWORD counted = 1;
  DWORD type = REG_DWORD;
  DWORD size = sizeof counted;
  const LONG error = RegQueryValueExW(key, kFullBoardCountedName, nullptr, &type,
                                      reinterpret_cast<LPBYTE>(&counted), &size);
  RegCloseKey(key);
  // Only a whole REG_DWORD is this game's value, as for "Shapes": anything else is absent.
  if (error != ERROR_SUCCESS || type != REG_DWORD || size != sizeof counted) return 1;
  return counted != 0 ? 1 : 0;
}

void LoadGameState(GameState& state) {
  bool loaded = false;
  if (HKEY key = OpenGameKey()) {
    loaded = ReadStoredState(key, state);
    // The record counts as missing, but the file may still hold the player's statistics and
    // high scores (a copy cut short, an older or newer game's file): it is kept aside, as a
    // damaged one is, before the save at the end replaces it. Kept aside or not, the registry
    // never lets that save overwrite it.
    if (!loaded) {
      if (const std::string why = WhyUnusable(key); !why.empty()) {
        platform::KeepHiveAside(key, why.c_str());
      }
    }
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
  if (stateError == ERROR_SUCCESS) WriteFullBoardCounted(key);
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
  const LONG result =
      RegQueryValueExW(key, kShapesName, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
  RegCloseKey(key);
  // Anything but a whole DWORD 1 (missing, another type, short, another number) is off.
  return result == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value && value == 1 ? 1 : 0;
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
