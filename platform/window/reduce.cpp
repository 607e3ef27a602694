// The reduction of composed pixels to the screen's colour depth: greys, the palette, 5-6-5.
#include "platform/window/reduce.h"

#include "platform/window/palette.h"

namespace platform::wm {
namespace {

// The reductions are plain loops the compiler runs on several pixels at once, made by GCC for
// this processor's wider vectors (AVX2) as well as the plain ones, chosen when the program
// starts (an ELF feature: not on Windows, nor in the browser).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define DRAVIK_WIDER_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define DRAVIK_WIDER_VECTORS
#endif
// Pixels reduced together, and the columns a change is told in: a block with a changed pixel
// counts as changed whole.
constexpr LONG kBlock = 16;

uint32_t Grey(uint32_t p) {
  const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return (r * 77 + g * 150 + b * 29) >> 8;
}

uint32_t GreyPixel(uint32_t level) { return 0xFF000000u | (level << 16) | (level << 8) | level; }

// Reduces `count` pixels of `in` into `out` with `reduce` (a pixel to a pixel); returns the
// blocks that changed. Every pixel is stored, changed or not: a frame changes some blocks of a
// row and not others, and guessing which would cost more than the work.
template <typename Reduce>
DRAVIK_WIDER_VECTORS SpanChange ReduceBlocks(const uint32_t* __restrict in,
                                             uint32_t* __restrict out, LONG count, Reduce reduce) {
  LONG first = count;
  LONG end = 0;
  // Reduces the block at `x`, notes whether it changed and stores it.
  const auto block = [&](LONG x) {
    uint32_t differs = 0;
    for (LONG k = x; k < x + kBlock; ++k) {
      const uint32_t p = reduce(in[k]);
      differs |= p ^ out[k];
      out[k] = p;
    }
    const bool changed = differs != 0;
    first = changed && first == count ? x : first;
    end = changed ? x + kBlock : end;
  };
  LONG x = 0;
  for (; x + kBlock <= count; x += kBlock) block(x);
  if (x == count) return end > first ? SpanChange{first, end} : SpanChange{};
  if (count >= kBlock) {
    // The last few pixels as the last whole block: the pixels it takes again are stored
    // already, so only the new ones can differ.
    block(count - kBlock);
    return end > first ? SpanChange{first, end} : SpanChange{};
  }
  // A span narrower than a block counts as one block of its own width.
  uint32_t differs = 0;
  for (LONG k = 0; k < count; ++k) {
    const uint32_t p = reduce(in[k]);
    differs |= p ^ out[k];
    out[k] = p;
  }
  return differs != 0 ? SpanChange{0, count} : SpanChange{};
}
#undef DRAVIK_WIDER_VECTORS

}  // namespace

SpanChange ReduceSpan(const uint32_t* in, uint32_t* out, LONG count, int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
      return ReduceBlocks(in, out, count,
                          [](uint32_t p) { return Grey(p) >= 128u ? 0xFFFFFFFFu : 0xFF000000u; });
    case 2:
      // The four greys of the device's palette (black, dark grey, light grey, white), each
      // pixel taking the nearest: the system's greys 128 and 192 stay apart from each other
      // and from white, as light-grey marks over white pictures need. Below 64 black, below
      // 160 grey 128, below 224 grey 192, else white.
      return ReduceBlocks(in, out, count, [](uint32_t p) {
        const uint32_t g = Grey(p);
        return GreyPixel((g >= 64u ? 128u : 0u) + (g >= 160u ? 64u : 0u) + (g >= 224u ? 63u : 0u));
      });
    case 4:
      // Sixteen even greys (0, 17 ... 255), each pixel taking the nearest: (grey + 8) / 17,
      // which for 8 to 263 is (grey + 8) * 241 >> 12.
      return ReduceBlocks(in, out, count, [](uint32_t p) {
        return GreyPixel(((Grey(p) + 8u) * 241u >> 12) * 17u);
      });
    case 8:
      ReduceRowToPalette(in, out, count);
      return SpanChange{0, count};
    case 16:
      // 5-6-5: the kept high bits of each channel, repeated into its low bits.
      return ReduceBlocks(in, out, count, [](uint32_t p) {
        return 0xFF000000u | (p & 0xF8FCF8u) | ((p >> 5) & 0x070007u) | ((p >> 6) & 0x000300u);
      });
    default:
      return ReduceBlocks(in, out, count, [](uint32_t p) { return p | 0xFF000000u; });
  }
}

}  // namespace platform::wm
