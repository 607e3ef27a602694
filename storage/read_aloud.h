// The read-aloud setting, an addition kept as its own value "Speak" (REG_DWORD) beside the
// record, written only once the player has chosen it in Options.
#pragma once

#include <cstdint>

// 1 or 0 when a stored "Speak" is exactly the DWORD 1 or 0; -1 when there is none (the player
// never chose, so the device's own setting stands) or it holds anything else.
int32_t LoadReadAloud();
// Stores "Speak" as the DWORD 1 or 0 (any non-zero `speak` is 1); a refusal is said on
// standard error.
void SaveReadAloud(int32_t speak);
