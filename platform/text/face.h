// Inside a text face: the FreeType face at one size, its metrics and its cache of rendered glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/core/utf.h"

namespace platform::text {

// One rendered character: its coverage (8 bits a pixel, row-major) lives in Face::coverage.
struct Glyph {
  int32_t left = 0;  // from the pen position to the bitmap's left column
  int32_t top = 0;   // from the baseline up to the bitmap's top row
  int32_t width = 0;
  int32_t height = 0;
  int32_t advance = 0;  // whole pixels the pen moves on
  uint32_t offset = 0;  // first coverage byte
};

// What a face was opened from: one font file, one face in it, one size, synthetic bold or not.
// The size is the height of the whole cell (internal leading included) or of the characters
// alone (the em), as LOGFONTW's positive and negative heights ask.
struct FaceKey {
  std::string file;
  int index = 0;
  int pixels = 0;
  bool cell = false;
  bool embolden = false;
  bool operator==(const FaceKey&) const = default;
};

struct Face {
  FaceKey key;
  FT_Face ft = nullptr;
  bool bold = false;
  int refs = 0;
  uint64_t idleSince = 0;  // when the last reference went: the oldest idle face goes first

  int em = 0;  // the characters' height in pixels: the cell less its internal leading
  int ascent = 0;
  int descent = 0;
  int maxAdvance = 0;
  int underlineOffset = 1;  // pixels below the baseline
  int underlineThickness = 1;
  int averageWidth = -1;     // computed on first use
  int dialogBaseWidth = -1;  // computed on first use

  // The glyph cache, keyed by code point: the first 128 directly, the others in a map.
  std::array<int32_t, 128> ascii{};
  std::unordered_map<char32_t, int32_t> others;
  std::vector<Glyph> glyphs;
  std::vector<uint8_t> coverage;
};

// The cached glyph of `codePoint`, rendering it on first use. A character the face lacks gets
// the face's missing-glyph box; one that cannot be loaded draws nothing. The reference (and
// the coverage it points at) stays valid until the next call.
const Glyph& GlyphFor(Face& face, char32_t codePoint);

// The next character of `text` at `i` (advancing `i` past it): a surrogate pair is one code
// point, an unpaired surrogate is U+FFFD.
inline char32_t NextCodePoint(const char16_t* text, int count, int& i) {
  const char16_t c = text[i++];
  if (IsHighSurrogate(c)) {
    if (i < count && IsLowSurrogate(text[i])) {
      const char32_t low = text[i++];
      return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (low - 0xDC00);
    }
    return 0xFFFD;
  }
  if (IsLowSurrogate(c)) return 0xFFFD;
  return c;
}

}  // namespace platform::text
