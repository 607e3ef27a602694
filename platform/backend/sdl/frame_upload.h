// What the SDL back end hands its texture: the part of the screen that changed since the last.
#pragma once

#include "platform/internal/surface.h"
#include "platform/types.h"

namespace platform {

// The rectangle of `screen` to upload for a frame that changed `changed` (what the window
// manager found different from the frame before: exact to the row, to a few pixels across):
// the whole screen for the first frame (`first`: the texture holds nothing yet), otherwise
// `changed` cut to the screen, empty when no pixel changed. The pixels are uploaded straight
// from the screen, which the window manager changes only by presenting a frame: no copy of it
// is kept.
RECT UploadArea(const Surface& screen, const RECT& changed, bool first);

}  // namespace platform
