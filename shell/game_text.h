// The texts the game shows in its message boxes, read from its string table.
#pragma once

#include "platform/types.h"

// Room for the longest message of the string table.
inline constexpr int GAME_TEXT_LENGTH = 128;

// String `id` of the game's module (in the player's language) in `buffer`, which holds
// GAME_TEXT_LENGTH units; returns `buffer`, empty when the table lacks the string.
LPCWSTR LoadGameText(UINT id, WCHAR* buffer);
