// What the SDL back end hands its texture: the part of the screen that changed since the last.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/internal/surface.h"
#include "platform/types.h"

namespace platform {

// Compares `screen` within `changed` with `kept` (the screen's pixels as last uploaded: empty
// before the first frame), copies what differs into `kept` and returns the rectangle to upload:
// the columns of `changed` (cut to the screen) from the first to the last row that differs;
// the whole screen when `kept` is empty or of another size; empty when no pixel changed.
// Outside `changed` the screen must be as it was last uploaded. Afterwards `kept` equals the
// screen's pixels.
RECT TakeChangedArea(PixelVector& kept, const Surface& screen, const RECT& changed);

}  // namespace platform
