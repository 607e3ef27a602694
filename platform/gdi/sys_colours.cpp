// The device's system colours and their permanent brushes.
#include <array>

#include "platform/gdi.h"
#include "platform/gdi/handles.h"

namespace {

// The device's look: light grey faces, dark grey shadows, white highlights, a dark blue
// caption bar with white text, black text on white windows.
constexpr std::array<COLORREF, 27> kSysColours = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(160, 160, 160),  // COLOR_BACKGROUND: light enough for black text on grey screens
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(192, 192, 192),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(192, 192, 192),  // COLOR_STATIC: the face behind static controls
    RGB(0, 0, 0),        // COLOR_STATICTEXT
};

// The table index of a system colour, or -1. The device takes the index with or without the
// system-colour flag (the game passes COLOR_STATIC as 0x40000019).
int SysColourIndex(int index) {
  if ((index & SYS_COLOR_INDEX_FLAG) != 0) index &= ~SYS_COLOR_INDEX_FLAG;
  if (index < 0 || index >= static_cast<int>(kSysColours.size())) return -1;
  return index;
}

}  // namespace

COLORREF GetSysColor(int index) {
  const int i = SysColourIndex(index);
  return i < 0 ? 0 : kSysColours[static_cast<size_t>(i)];
}

HBRUSH GetSysColorBrush(int index) {
  static std::array<platform::GdiBrush*, kSysColours.size()>* brushes = [] {
    auto* all = new std::array<platform::GdiBrush*, kSysColours.size()>;
    for (size_t i = 0; i < all->size(); ++i) {
      auto* brush = new platform::GdiBrush;
      brush->colour = kSysColours[i];
      brush->permanent = true;
      platform::gdi::AddObject(brush);
      (*all)[i] = brush;
    }
    return all;
  }();
  const int i = SysColourIndex(index);
  if (i < 0) return nullptr;
  return reinterpret_cast<HBRUSH>(
      static_cast<platform::GdiObject*>((*brushes)[static_cast<size_t>(i)]));
}
