// The 8-bit screen's palette and the nearest palette colour of each pixel of a composed screen.
#include "platform/window/palette.h"

namespace platform::wm {
namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }

constexpr std::array<uint32_t, 256> MakePalette() {
  std::array<uint32_t, 256> palette{};
  // The system's static colours: the first ten and the last ten, where the system keeps them
  // whatever a program asks for, so that windows, buttons and icons look the same everywhere.
  constexpr uint32_t kFirst[10] = {Rgb(0, 0, 0),      Rgb(128, 0, 0),     Rgb(0, 128, 0),
                                   Rgb(128, 128, 0),  Rgb(0, 0, 128),     Rgb(128, 0, 128),
                                   Rgb(0, 128, 128),  Rgb(192, 192, 192), Rgb(192, 220, 192),
                                   Rgb(166, 202, 240)};
  constexpr uint32_t kLast[10] = {Rgb(255, 251, 240), Rgb(160, 160, 164), Rgb(128, 128, 128),
                                  Rgb(255, 0, 0),     Rgb(0, 255, 0),     Rgb(255, 255, 0),
                                  Rgb(0, 0, 255),     Rgb(255, 0, 255),   Rgb(0, 255, 255),
                                  Rgb(255, 255, 255)};
  for (size_t i = 0; i < 10; ++i) {
    palette[i] = kFirst[i];
    palette[246 + i] = kLast[i];
  }
  size_t at = 10;
  for (uint32_t r = 0; r < 6; ++r) {
    for (uint32_t g = 0; g < 6; ++g) {
      for (uint32_t b = 0; b < 6; ++b) palette[at++] = Rgb(r * 51, g * 51, b * 51);
    }
  }
  for (uint32_t k = 1; k <= 20; ++k) {
    const uint32_t level = (k * 255 + 10) / 21;  // 12, 24 ... 243
    palette[at++] = Rgb(level, level, level);
  }
  return palette;
}

constexpr std::array<uint32_t, 256> kPalette = MakePalette();
static_assert(kPalette[225] == 0xFFFFFFu && kPalette[226] == Rgb(12, 12, 12) &&
              kPalette[245] == Rgb(243, 243, 243));

uint8_t SearchNearest(uint32_t colour) {
  const int r = static_cast<int>((colour >> 16) & 0xFF);
  const int g = static_cast<int>((colour >> 8) & 0xFF);
  const int b = static_cast<int>(colour & 0xFF);
  int best = 0;
  int bestDistance = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    const uint32_t entry = kPalette[static_cast<size_t>(i)];
    const int dr = r - static_cast<int>((entry >> 16) & 0xFF);
    const int dg = g - static_cast<int>((entry >> 8) & 0xFF);
    const int db = b - static_cast<int>(entry & 0xFF);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
      if (distance == 0) break;
    }
  }
  return static_cast<uint8_t>(best);
}

// The colours looked up lately, by a hash of the colour: a screen holds few colours, and a
// search of 256 entries for every pixel of every frame would be slow. Only the loop's thread
// composes, so the table needs no guard.
struct CachedColour {
  uint32_t key = 0;  // the colour with bit 24 set; 0 for an empty slot
  uint8_t index = 0;
};
constexpr size_t kCacheSize = 4096;
CachedColour cache[kCacheSize];

uint8_t CachedNearest(uint32_t colour) {
  const uint32_t key = colour | 0x1000000u;
  CachedColour& slot = cache[(colour * 2654435761u) >> 20 & (kCacheSize - 1)];
  if (slot.key != key) {
    slot.key = key;
    slot.index = SearchNearest(colour);
  }
  return slot.index;
}

}  // namespace

const std::array<uint32_t, 256>& EightBitPalette() { return kPalette; }

uint8_t NearestPaletteIndex(uint32_t pixel) { return CachedNearest(pixel & 0xFFFFFFu); }

void ReduceRowToPalette(const uint32_t* in, uint32_t* out, LONG count) {
  uint32_t last = 0;
  uint32_t shown = 0xFF000000u | kPalette[NearestPaletteIndex(0)];
  for (LONG x = 0; x < count; ++x) {
    // Runs of one colour (fills, backgrounds) are looked up once.
    const uint32_t colour = in[x] & 0xFFFFFFu;
    if (colour != last) {
      last = colour;
      shown = 0xFF000000u | kPalette[CachedNearest(colour)];
    }
    out[x] = shown;
  }
}

}  // namespace platform::wm
