// The 8-bit screen's palette (the system's twenty static colours, a colour cube and greys) and
// the reduction of a composed screen to it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/internal/surface.h"
#include "platform/types.h"

namespace platform::wm {

// The 256 colours as 0x00RRGGBB: entries 0 to 9 and 246 to 255 are the system's static colours
// (black, the dark colours, light grey 192, money green, sky blue; cream, medium grey, dark
// grey 128, the bright colours, white), 10 to 225 the 6 by 6 by 6 cube of 0, 51 ... 255 and
// 226 to 245 twenty greys evenly between black and white.
const std::array<uint32_t, 256>& EightBitPalette();

// The index of the entry nearest `pixel` (0xAARRGGBB, alpha ignored) by the sum of the squared
// channel differences; of equally near entries the first.
uint8_t NearestPaletteIndex(uint32_t pixel);

// Writes into `out` the nearest palette colour of each of the `count` pixels of `in`, opaque.
void ReduceRowToPalette(const uint32_t* in, uint32_t* out, LONG count);

}  // namespace platform::wm
