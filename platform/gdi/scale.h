// Resizing pictures with their alpha: icons and images loaded at a requested size.
#pragma once

#include <cstdint>

#include "platform/internal/surface.h"

namespace platform::gdi {

// `source` resized to width by height (both positive): each pixel averages the source pixels
// it covers, weighted by their alpha, so edges of a translucent icon stay clean.
Surface ScaleSurface(const Surface& source, int32_t width, int32_t height);

}  // namespace platform::gdi
