// The command bar's four picture buttons and the separators between them.
#pragma once

#include "platform/commctrl.h"

inline constexpr int TOOL_BUTTON_COUNT = 8;
// Separator, New, separator, Statistics, separator, High Scores, separator, Options; the
// buttons show pictures 15 to 18 (bitmap 121, added after the 15 standard pictures).
extern const TBBUTTON ToolButtons[TOOL_BUTTON_COUNT];
