// The non-client frame of a window: where its client area lies inside the whole window.
#pragma once

#include "platform/types.h"

namespace platform {

// Height of the caption bar of a window with WS_CAPTION, in device pixels.
inline constexpr LONG kCaptionBarHeight = 20;

// The widths of the non-client frame on each side (left, top, right, bottom) for a window of
// these styles: 1 pixel on every side with WS_BORDER, WS_DLGFRAME or WS_EX_DLGMODALFRAME, and
// the caption bar added at the top with WS_CAPTION. Dialogs turn DS_MODALFRAME into
// WS_EX_DLGMODALFRAME (the low style bits belong to each class, so they are not read here).
RECT ClientOffsetFor(DWORD style, DWORD exStyle);

}  // namespace platform
