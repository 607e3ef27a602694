// The reduction of composed pixels to the screen's colour depth, one row span at a time.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace platform::wm {

// The pixels of a row span that a store changed, from its start: [first, end), empty when
// none did.
struct SpanChange {
  LONG first = 0;
  LONG end = 0;
};

// Writes the `count` pixels of `in` into `out` as a screen of `bitsPerPixel` shows them (1, 2
// and 4 bits: greys; 8: the palette; 16: 5-6-5; any other: as they are, opaque) and returns
// what changed of `out`, in whole blocks of 16 pixels from the span's start. At 8 bits every
// pixel counts as changed: the palette's reduction cannot tell.
SpanChange ReduceSpan(const uint32_t* in, uint32_t* out, LONG count, int bitsPerPixel);

}  // namespace platform::wm
