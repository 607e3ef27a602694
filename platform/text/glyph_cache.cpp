// Rendering glyphs once per face and size, and the measurements built on their advances.
#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include "platform/internal/text_faces.h"
#include "platform/text/face.h"

namespace platform::text {
namespace {

// Control characters take no room and leave no ink (a stray CR of a single line, a tab).
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Copies the rendered bitmap of the glyph slot into the face's coverage store.
void StoreBitmap(Face& face, const FT_Bitmap& bitmap, Glyph& glyph) {
  int rows = static_cast<int>(bitmap.rows);
  int width = static_cast<int>(bitmap.width);
  if (rows <= 0 || width <= 0 || bitmap.buffer == nullptr) return;
  bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
  bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  bool bgra = bitmap.pixel_mode == FT_PIXEL_MODE_BGRA;
  if (!gray && !mono && !bgra) return;
  glyph.width = width;
  glyph.height = rows;
  glyph.offset = static_cast<uint32_t>(face.coverage.size());
  face.coverage.resize(face.coverage.size() +
                       static_cast<size_t>(rows) * static_cast<size_t>(width));
  uint8_t* out = face.coverage.data() + glyph.offset;
  int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
  for (int y = 0; y < rows; ++y) {
    // A negative pitch means the rows are stored bottom-up.
    const uint8_t* row = bitmap.pitch >= 0 ? bitmap.buffer + y * bitmap.pitch
                                           : bitmap.buffer + (rows - 1 - y) * -bitmap.pitch;
    for (int x = 0; x < width; ++x) {
      int value = 0;
      if (gray) {
        value = levels == 255 ? row[x] : row[x] * 255 / levels;
      } else if (mono) {
        value = (row[x >> 3] & (0x80 >> (x & 7))) != 0 ? 255 : 0;
      } else {
        value = row[x * 4 + 3];  // a colour glyph: its alpha is its coverage
      }
      out[y * width + x] = static_cast<uint8_t>(value);
    }
  }
}

Glyph RenderGlyph(Face& face, char32_t codePoint) {
  Glyph glyph;
  if (IsControl(codePoint)) return glyph;
  // Index 0 is the face's own missing-glyph box, drawn for characters the face lacks.
  FT_UInt index = FT_Get_Char_Index(face.ft, codePoint);
  if (FT_Load_Glyph(face.ft, index, FT_LOAD_DEFAULT) != 0) return glyph;
  FT_GlyphSlot slot = face.ft->glyph;
  if (face.key.embolden) FT_GlyphSlot_Embolden(slot);
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
    glyph.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    return glyph;
  }
  glyph.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  StoreBitmap(face, slot->bitmap, glyph);
  return glyph;
}

int AdvanceOf(Face& face, char32_t c) { return GlyphFor(face, c).advance; }

}  // namespace

const Glyph& GlyphFor(Face& face, char32_t codePoint) {
  if (codePoint < face.ascii.size()) {
    int32_t& slot = face.ascii[codePoint];  // index + 1; 0 while not rendered
    if (slot == 0) {
      face.glyphs.push_back(RenderGlyph(face, codePoint));
      slot = static_cast<int32_t>(face.glyphs.size());
    }
    return face.glyphs[static_cast<size_t>(slot - 1)];
  }
  auto it = face.others.find(codePoint);
  if (it == face.others.end()) {
    face.glyphs.push_back(RenderGlyph(face, codePoint));
    it = face.others.emplace(codePoint, static_cast<int32_t>(face.glyphs.size() - 1)).first;
  }
  return face.glyphs[static_cast<size_t>(it->second)];
}

int PixelSize(const Face* face) { return face != nullptr ? face->em : 0; }
int LineHeight(const Face* face) { return face != nullptr ? face->ascent + face->descent : 0; }
int Ascent(const Face* face) { return face != nullptr ? face->ascent : 0; }
int Descent(const Face* face) { return face != nullptr ? face->descent : 0; }
int MaxCharWidth(const Face* face) { return face != nullptr ? face->maxAdvance : 0; }
int Weight(const Face* face) { return face == nullptr ? 0 : face->bold ? FW_BOLD : FW_NORMAL; }

int AverageCharWidth(Face* face) {
  if (face == nullptr) return 0;
  if (face->averageWidth < 0) {
    // How often each of 'a'..'z' occurs in a thousand letters of English text; space is 166.
    static constexpr int kWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                         56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
    long long sum = 166LL * AdvanceOf(*face, U' ');
    for (int i = 0; i < 26; ++i)
      sum += kWeights[i] * AdvanceOf(*face, static_cast<char32_t>(U'a' + i));
    face->averageWidth = std::max(1, static_cast<int>((sum + 500) / 1000));
  }
  return face->averageWidth;
}

SIZE DialogBaseUnits(Face* face) {
  if (face == nullptr) return SIZE{0, 0};
  if (face->dialogBaseWidth < 0) {
    int sum = 0;
    for (int i = 0; i < 26; ++i) {
      sum += AdvanceOf(*face, static_cast<char32_t>(U'A' + i));
      sum += AdvanceOf(*face, static_cast<char32_t>(U'a' + i));
    }
    face->dialogBaseWidth = std::max(1, (sum / 26 + 1) / 2);
  }
  return SIZE{face->dialogBaseWidth, LineHeight(face)};
}

bool GetMetrics(Face* face, TEXTMETRICW* metrics) {
  if (face == nullptr || metrics == nullptr) return false;
  metrics->tmHeight = LineHeight(face);
  metrics->tmAscent = face->ascent;
  metrics->tmDescent = face->descent;
  metrics->tmInternalLeading = std::max(0, LineHeight(face) - face->em);
  metrics->tmExternalLeading = 0;
  metrics->tmAveCharWidth = AverageCharWidth(face);
  metrics->tmMaxCharWidth = std::max(face->maxAdvance, metrics->tmAveCharWidth);
  metrics->tmWeight = Weight(face);
  return true;
}

int TextWidth(Face* face, const char16_t* text, int count) {
  if (face == nullptr || text == nullptr) return 0;
  int width = 0;
  for (int i = 0; i < count;) width += GlyphFor(*face, NextCodePoint(text, count, i)).advance;
  return width;
}

int FitCount(Face* face, const char16_t* text, int count, int maxWidth) {
  if (face == nullptr || text == nullptr) return 0;
  int width = 0;
  int fitted = 0;
  for (int i = 0; i < count;) {
    width += GlyphFor(*face, NextCodePoint(text, count, i)).advance;
    if (width > maxWidth) break;
    fitted = i;
  }
  return fitted;
}

}  // namespace platform::text
