// Loading and saving the game record in the registry between runs.
#pragma once

#include <cstdint>

#include "engine/record.h"

// Fills `state` with the record stored under HKEY_CURRENT_USER\Software\Ostrel\Dravik, or
// with the defaults of ResetGameState when no valid record of version 6 is stored.
void LoadGameState(GameState& state);

// Stores "Version" (6) and "State" (the record's 3,164 bytes) under the game's key. When the
// registry refuses (the key cannot be opened, a write fails), what was not saved and why is said
// on standard error; the registry keeps the file as it was.
void SaveGameState(const GameState& state);

// 1 when a full board in the stored record was counted already, as an older game's record may
// be (it holds no "FullBoardCounted" value); 0 when it is a game still to count, as every full
// board this game saves is ("FullBoardCounted" 0, written with each "State"). Only a whole
// REG_DWORD is read; a value of any other type or size counts as absent.
int32_t LoadFullBoardCounted();

// The shapes setting, an addition kept as its own value "Shapes" (REG_DWORD) beside the
// record: 1 when a stored "Shapes" is exactly the DWORD 1, else 0 (an older registry has none).
int32_t LoadShowShapes();
// Stores "Shapes" as the DWORD 1 or 0 (any non-zero `show` is 1); a refusal is said on
// standard error.
void SaveShowShapes(int32_t show);
