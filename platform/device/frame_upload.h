// What the SDL back end hands its texture: the rows of the screen that changed since the last.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/internal/surface.h"

namespace platform {

// Rows [first, end) of a screen; empty when end <= first.
struct RowBand {
  int32_t first = 0;
  int32_t end = 0;
  bool Empty() const { return end <= first; }
};

// Compares `screen` with `kept` (the screen's pixels as last uploaded: empty before the first
// frame), copies the rows that differ into `kept` and returns the band from the first to the
// last of them: every row when `kept` is empty or of another size, an empty band when no pixel
// changed. Afterwards `kept` equals the screen's pixels.
RowBand TakeChangedRows(std::vector<uint32_t>& kept, const Surface& screen);

}  // namespace platform
