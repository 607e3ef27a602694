// Finding fonts (font_match.h), opening them with FreeType, and sharing faces between fonts.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/internal/text_faces.h"
#include "platform/text/face.h"
#include "platform/text/font_match.h"

namespace platform::text {
namespace {

// A LOGFONTW height of 0 asks for the device's default size: characters 12 pixels high.
constexpr int kDefaultPixels = 12;
// Nothing on a 640 by 480 screen needs more; it also bounds the size of a cached glyph.
constexpr int kMaxPixels = 512;
// Faces nobody holds any more are kept a while, so that a dialog opened again, or a font
// created for each paint, does not render its glyphs anew.
constexpr size_t kIdleFaces = 8;

using Resolved = FontMatch;

using RequestKey = std::tuple<std::string, bool, bool>;

struct Registry {
  FT_Library library = nullptr;
  bool libraryTried = false;
  std::vector<std::unique_ptr<Face>> faces;
  std::map<RequestKey, Resolved> resolved;
  Face* defaultFace = nullptr;
  bool defaultTried = false;
  uint64_t clock = 0;
};

// Never destroyed: a font deleted while the program exits must still find its registry.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

FT_Library Library() {
  Registry& r = TheRegistry();
  if (!r.libraryTried) {
    r.libraryTried = true;
    if (FT_Init_FreeType(&r.library) != 0) r.library = nullptr;
  }
  return r.library;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The face name as UTF-8; the field need not be terminated within its 32 characters.
std::string FaceName(const LOGFONTW& logFont) {
  int length = 0;
  while (length < LF_FACESIZE && logFont.lfFaceName[length] != 0) ++length;
  std::string name;
  for (int i = 0; i < length;) AppendUtf8(name, NextCodePoint(logFont.lfFaceName, length, i));
  return name;
}

int PixelsFor(LONG height) {
  if (height == 0) return kDefaultPixels;
  long long pixels = height < 0 ? -static_cast<long long>(height) : height;
  return static_cast<int>(std::min<long long>(pixels, kMaxPixels));
}

const Resolved& Resolve(const std::string& family, bool bold, bool italic) {
  Registry& r = TheRegistry();
  RequestKey key{family, bold, italic};
  auto it = r.resolved.find(key);
  if (it == r.resolved.end())
    it = r.resolved.emplace(key, MatchFont(family, bold, italic)).first;
  return it->second;
}

long RoundUpPixels(FT_Pos value) { return (value + 63) >> 6; }

// Opens the face and sets its size; nullptr when FreeType cannot use the file.
std::unique_ptr<Face> OpenFace(const FaceKey& key, bool bold) {
  FT_Library library = Library();
  if (library == nullptr) return nullptr;
  FT_Face ft = nullptr;
  if (FT_New_Face(library, key.file.c_str(), key.index, &ft) != 0) return nullptr;
  bool sized = false;
  // A cell height asks for the em that makes ascender plus descender that many pixels.
  const long long cellUnits = static_cast<long long>(ft->ascender) - ft->descender;
  const bool byCell = key.cell && FT_IS_SCALABLE(ft) && cellUnits > 0 && ft->units_per_EM > 0;
  if (byCell) {
    const long long em64 =
        (static_cast<long long>(key.pixels) * 64 * ft->units_per_EM + cellUnits / 2) / cellUnits;
    sized = FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(std::max(64LL, em64)), 72, 72) == 0;
  } else if (FT_IS_SCALABLE(ft)) {
    sized = FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(key.pixels)) == 0;
  } else if (ft->num_fixed_sizes > 0) {
    // A bitmap font: the strike nearest the asked size.
    int best = 0;
    for (int i = 1; i < ft->num_fixed_sizes; ++i) {
      if (std::abs(ft->available_sizes[i].height - key.pixels) <
          std::abs(ft->available_sizes[best].height - key.pixels)) {
        best = i;
      }
    }
    sized = FT_Select_Size(ft, best) == 0;
  }
  if (!sized) {
    FT_Done_Face(ft);
    return nullptr;
  }
  auto face = std::make_unique<Face>();
  face->key = key;
  face->ft = ft;
  face->bold = bold;
  const FT_Size_Metrics& m = ft->size->metrics;
  face->em = std::max(1, static_cast<int>(m.y_ppem));
  if (byCell) {
    // The cell is exactly the height asked for, shared out as the font shares it.
    face->ascent = static_cast<int>(
        (static_cast<long long>(key.pixels) * ft->ascender + cellUnits / 2) / cellUnits);
    face->descent = key.pixels - face->ascent;
  } else {
    face->ascent = static_cast<int>(std::max(0L, RoundUpPixels(m.ascender)));
    face->descent = static_cast<int>(std::max(0L, RoundUpPixels(-m.descender)));
  }
  if (face->ascent + face->descent <= 0) {
    face->ascent = key.pixels - key.pixels / 5;
    face->descent = key.pixels / 5;
  }
  if (!key.cell) face->em = key.pixels;  // the em asked for, even from a bitmap strike
  face->maxAdvance = static_cast<int>(std::max(1L, (m.max_advance + 32) >> 6));
  if (FT_IS_SCALABLE(ft) && ft->underline_thickness > 0) {
    FT_Pos position = FT_MulFix(ft->underline_position, m.y_scale);
    FT_Pos thickness = FT_MulFix(ft->underline_thickness, m.y_scale);
    face->underlineOffset = static_cast<int>(std::max(1L, (-position + 32) >> 6));
    face->underlineThickness = static_cast<int>(std::max(1L, (thickness + 32) >> 6));
  }
  // The underline stays inside the line's box.
  face->underlineOffset = std::min(face->underlineOffset, std::max(1, face->descent - 1));
  return face;
}

void DestroyFace(Registry& r, Face* face) {
  auto it = std::find_if(r.faces.begin(), r.faces.end(),
                         [face](const std::unique_ptr<Face>& f) { return f.get() == face; });
  if (it == r.faces.end()) return;
  FT_Done_Face((*it)->ft);
  r.faces.erase(it);
}

// Lets go of the faces idle longest once more than a few are idle.
void TrimIdleFaces(Registry& r) {
  for (;;) {
    Face* oldest = nullptr;
    size_t idle = 0;
    for (const auto& f : r.faces) {
      if (f->refs > 0) continue;
      ++idle;
      if (oldest == nullptr || f->idleSince < oldest->idleSince) oldest = f.get();
    }
    if (idle <= kIdleFaces || oldest == nullptr) return;
    DestroyFace(r, oldest);
  }
}

}  // namespace

Face* AcquireFace(const LOGFONTW& logFont) {
  bool bold = logFont.lfWeight >= 600;
  bool italic = logFont.lfItalic != 0;
  const Resolved& found = Resolve(FaceName(logFont), bold, italic);
  if (!found.found) return nullptr;
  // A positive height is the cell's, a negative one the characters' (0: the default size).
  FaceKey key{found.file, found.index, PixelsFor(logFont.lfHeight), logFont.lfHeight > 0,
              found.embolden};
  Registry& r = TheRegistry();
  for (const auto& f : r.faces) {
    if (f->key == key) {
      ++f->refs;
      return f.get();
    }
  }
  std::unique_ptr<Face> face = OpenFace(key, found.bold);
  if (face == nullptr) return nullptr;
  face->refs = 1;
  r.faces.push_back(std::move(face));
  return r.faces.back().get();
}

void ReleaseFace(Face* face) {
  if (face == nullptr || face->refs <= 0) return;
  Registry& r = TheRegistry();
  // The default face keeps its own reference for the run, whoever releases it by mistake.
  if (face == r.defaultFace && face->refs == 1) return;
  if (--face->refs == 0) {
    face->idleSince = ++r.clock;
    TrimIdleFaces(r);
  }
}

Face* DefaultFace() {
  Registry& r = TheRegistry();
  if (!r.defaultTried) {
    r.defaultTried = true;
    LOGFONTW logFont{};
    logFont.lfHeight = -kDefaultPixels;
    logFont.lfWeight = FW_NORMAL;
    r.defaultFace = AcquireFace(logFont);  // this reference is never given back
  }
  return r.defaultFace;
}

Face* FaceForDC(const DeviceContext& dc) {
  if (dc.font != nullptr && dc.font->face != nullptr) return dc.font->face;
  return DefaultFace();
}

}  // namespace platform::text
