// A picture to draw text on in tests, with a DeviceContext over it and ways to find the ink.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "platform/internal/gdi_objects.h"
#include "platform/internal/surface.h"
#include "platform/internal/text_faces.h"

namespace text_test {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);

// A surface filled with one colour and a DC drawing into all of it, black text, transparent.
struct Canvas {
  platform::Surface surface;
  platform::DeviceContext dc;
  uint32_t paper;

  Canvas(int width, int height, COLORREF background = kWhite)
      : paper(platform::PixelFromColour(background)) {
    surface.Resize(width, height, paper);
    dc.target = &surface;
    dc.clip = RECT{0, 0, width, height};
    dc.textColour = kBlack;
    dc.bkMode = TRANSPARENT;
  }
  uint32_t At(int x, int y) const { return surface.Row(y)[x]; }
  bool Inked(int x, int y) const { return At(x, y) != paper; }
  // The bounding box of every changed pixel; empty (all zero) when nothing changed.
  RECT Ink() const {
    RECT box{surface.width, surface.height, 0, 0};
    for (int y = 0; y < surface.height; ++y) {
      for (int x = 0; x < surface.width; ++x) {
        if (!Inked(x, y)) continue;
        if (x < box.left) box.left = x;
        if (y < box.top) box.top = y;
        if (x + 1 > box.right) box.right = x + 1;
        if (y + 1 > box.bottom) box.bottom = y + 1;
      }
    }
    return box.right == 0 ? RECT{0, 0, 0, 0} : box;
  }
  bool HasInk() const { return Ink().right != 0; }
  // Whether any pixel outside `r` changed.
  bool InkOutside(const RECT& r) const {
    for (int y = 0; y < surface.height; ++y) {
      for (int x = 0; x < surface.width; ++x) {
        bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        if (!inside && Inked(x, y)) return true;
      }
    }
    return false;
  }
  bool ColumnInked(int x, int top, int bottom) const {
    for (int y = top; y < bottom; ++y) {
      if (Inked(x, y)) return true;
    }
    return false;
  }
};

// A font of the given face name, height and weight, selected into a test's own DC by hand
// (no handle table involved); gives its face back when it goes.
struct TestFont {
  platform::GdiFont font;
  explicit TestFont(LONG height, LONG weight = FW_NORMAL, const char16_t* name = u"") {
    font.logFont.lfHeight = height;
    font.logFont.lfWeight = weight;
    for (int i = 0; name[i] != 0 && i < LF_FACESIZE - 1; ++i) font.logFont.lfFaceName[i] = name[i];
    font.face = platform::text::AcquireFace(font.logFont);
  }
  TestFont(const TestFont&) = delete;
  TestFont& operator=(const TestFont&) = delete;
  ~TestFont() { platform::text::ReleaseFace(font.face); }
  platform::text::Face* face() const { return font.face; }
};

}  // namespace text_test
