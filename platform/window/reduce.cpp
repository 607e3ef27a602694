// The reduction of composed pixels to the screen's colour depth: greys, the palette, 5-6-5.
#include "platform/window/reduce.h"

#include <cstring>

#include "platform/window/palette.h"

namespace platform::wm {
namespace {

// The reduction of one row span: a plain loop the compiler runs on several pixels at once,
// made by GCC for this processor's wider vectors as well as the plain ones, chosen when the
// program starts (an ELF feature: not on Windows, nor in the browser).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define DRAVIK_WIDER_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define DRAVIK_WIDER_VECTORS
#endif
// Pixels reduced together, and the columns a change is told in: a block with a changed pixel
// counts as changed whole.
constexpr LONG kBlock = 16;
// Pixels reduced at once (GCC's and Clang's vectors, run on the processor's widest that the
// code is made for).
using Lanes = uint32_t __attribute__((vector_size(32)));
// Functions and lambdas taking or giving Lanes are always inlined into the loops that use them
// (even in a build without optimisation), so no call passes one between code made for
// different processors, which would pass it differently (what GCC's note on the calling
// convention of wide vectors is about: it is silenced for this file).
#define DRAVIK_LANES_HELPER [[gnu::always_inline]] inline
#define DRAVIK_LANES_LAMBDA __attribute__((always_inline))
constexpr LONG kLanes = sizeof(Lanes) / sizeof(uint32_t);
static_assert(kBlock % kLanes == 0);

// Each lane all ones where `condition` holds, else zero.
template <typename Condition>
DRAVIK_LANES_HELPER Lanes Where(Condition condition) {
  static_assert(sizeof condition == sizeof(Lanes));
  Lanes lanes;
  std::memcpy(&lanes, &condition, sizeof lanes);
  return lanes;
}

DRAVIK_LANES_HELPER Lanes Grey(Lanes p) {
  const Lanes r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return (r * 77 + g * 150 + b * 29) >> 8;
}

DRAVIK_LANES_HELPER Lanes GreyPixel(Lanes level) {
  return 0xFF000000u | (level << 16) | (level << 8) | level;
}

// Whether any lane of `lanes` is not zero.
DRAVIK_LANES_HELPER bool Any(Lanes lanes) {
  uint64_t words[sizeof(Lanes) / sizeof(uint64_t)];
  std::memcpy(words, &lanes, sizeof words);
  uint64_t any = 0;
  for (const uint64_t word : words) any |= word;
  return any != 0;
}

// Reduces `count` pixels of `in` into `out` (`reduce` takes and gives Lanes); returns the
// blocks that changed. No branch hangs on the pixels: a frame changes some blocks of a row and
// not others, and guessing which would cost more than the work.
template <typename Reduce>
DRAVIK_WIDER_VECTORS SpanChange ReduceBlocks(const uint32_t* __restrict in,
                                             uint32_t* __restrict out, LONG count, Reduce reduce) {
  LONG first = count;
  LONG end = 0;
  // Reduces the block at `x`, notes whether it changed and stores it.
  const auto block = [&](LONG x) DRAVIK_LANES_LAMBDA {
    Lanes differs{};
    for (LONG k = 0; k < kBlock; k += kLanes) {
      Lanes pixels;
      Lanes shown;
      std::memcpy(&pixels, in + x + k, sizeof pixels);
      std::memcpy(&shown, out + x + k, sizeof shown);
      pixels = reduce(pixels);
      differs |= pixels ^ shown;
      std::memcpy(out + x + k, &pixels, sizeof pixels);
    }
    const bool changed = Any(differs);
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
  } else {
    // A span narrower than a block, reduced as a whole one of which only its pixels count.
    const auto n = static_cast<size_t>(count);
    alignas(sizeof(Lanes)) uint32_t pixels[kBlock] = {};
    std::memcpy(pixels, in, n * sizeof(uint32_t));
    for (LONG k = 0; k < kBlock; k += kLanes) {
      Lanes lanes;
      std::memcpy(&lanes, pixels + k, sizeof lanes);
      lanes = reduce(lanes);
      std::memcpy(pixels + k, &lanes, sizeof lanes);
    }
    uint32_t differs = 0;
    for (size_t k = 0; k < n; ++k) differs |= pixels[k] ^ out[k];
    std::memcpy(out, pixels, n * sizeof(uint32_t));
    if (differs != 0) return SpanChange{0, count};
  }
  return end > first ? SpanChange{first, end} : SpanChange{};
}
#undef DRAVIK_WIDER_VECTORS

}  // namespace

SpanChange ReduceSpan(const uint32_t* in, uint32_t* out, LONG count, int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
      return ReduceBlocks(in, out, count, [](Lanes p) DRAVIK_LANES_LAMBDA {
        return 0xFF000000u | (Where(Grey(p) >= 128u) & 0xFFFFFFu);
      });
    case 2:
      // The four greys of the device's palette (black, dark grey, light grey, white), each
      // pixel taking the nearest: the system's greys 128 and 192 stay apart from each other
      // and from white, as light-grey marks over white pictures need. Below 64 black, below
      // 160 grey 128, below 224 grey 192, else white.
      return ReduceBlocks(in, out, count, [](Lanes p) DRAVIK_LANES_LAMBDA {
        const Lanes g = Grey(p);
        return GreyPixel((Where(g >= 64u) & 128u) + (Where(g >= 160u) & 64u) +
                         (Where(g >= 224u) & 63u));
      });
    case 4:
      // Sixteen even greys (0, 17 ... 255), each pixel taking the nearest: (grey + 8) / 17,
      // which for 8 to 263 is (grey + 8) * 241 >> 12.
      return ReduceBlocks(in, out, count, [](Lanes p) DRAVIK_LANES_LAMBDA {
        return GreyPixel(((Grey(p) + 8u) * 241u >> 12) * 17u);
      });
    case 8:
      ReduceRowToPalette(in, out, count);
      return SpanChange{0, count};
    case 16:
      // 5-6-5: the kept high bits of each channel, repeated into its low bits.
      return ReduceBlocks(in, out, count, [](Lanes p) DRAVIK_LANES_LAMBDA {
        return 0xFF000000u | (p & 0xF8FCF8u) | ((p >> 5) & 0x070007u) | ((p >> 6) & 0x000300u);
      });
    default:
      return ReduceBlocks(in, out, count,
                          [](Lanes p) DRAVIK_LANES_LAMBDA { return p | 0xFF000000u; });
  }
}

}  // namespace platform::wm
