// Decoding BMP files (the pictures and icons in a module's resources) into surfaces.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/internal/surface.h"

namespace platform::gdi {

// Decodes a whole BMP file image: BITMAPFILEHEADER followed by a core, info, V4 or V5 header;
// 1, 4 and 8 bits with a palette, 16 bits (5-5-5 or bit fields), 24 bits, 32 bits (with alpha
// or bit fields); bottom-up or top-down. On success fills `out` with 0xAARRGGBB pixels, sets
// `hasAlpha` when some pixel is not opaque, and returns true. Malformed, truncated or
// oversized input returns false; nothing outside [data, data + size) is ever read.
bool DecodeBmp(const uint8_t* data, size_t size, Surface* out, bool* hasAlpha);

}  // namespace platform::gdi
