// Filling and single pixels: PatBlt, FillRect, SetPixel and GetPixel, cut to the DC's clip.
#include <algorithm>
#include <cstring>

#include "platform/gdi.h"
#include "platform/gdi/clip.h"

namespace {

using platform::DeviceContext;
using platform::gdi::Area;

void FillArea(DeviceContext& dc, const Area& logical, uint32_t pixel) {
  const Area area = platform::gdi::Intersect(platform::gdi::Writable(dc), logical);
  if (area.Empty()) return;
  const auto width = static_cast<size_t>(area.right - area.left);
  // One row filled, the others copied from it: a row copy runs faster than a fill here.
  uint32_t* const first = dc.target->Row(static_cast<int32_t>(area.top)) + area.left;
  const auto stride = static_cast<size_t>(dc.target->width);
  std::fill_n(first, width, pixel);
  uint32_t* out = first;
  for (int64_t row = area.top + 1; row < area.bottom; ++row) {
    out += stride;
    std::memcpy(out, first, width * sizeof(uint32_t));
  }
}

// The brush behind a handle; also takes a system colour index + 1 in place of a brush, as the
// device's FillRect does.
bool BrushColour(HBRUSH handle, uint32_t* pixel, bool* hollow) {
  const auto value = reinterpret_cast<uintptr_t>(handle);
  if (value >= 1 && value <= COLOR_STATICTEXT + 1) {
    *pixel = platform::PixelFromColour(GetSysColor(static_cast<int>(value) - 1));
    *hollow = false;
    return true;
  }
  platform::GdiObject* object = platform::ToGdiObject(handle);
  if (object == nullptr || object->kind != platform::GdiKind::Brush) return false;
  const auto* brush = static_cast<platform::GdiBrush*>(object);
  *pixel = platform::PixelFromColour(brush->colour);
  *hollow = brush->hollow;
  return true;
}

}  // namespace

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* dc = platform::ToDC(hdc);
  if (dc == nullptr || dc->target == nullptr) return FALSE;
  uint32_t pixel = 0;
  if (rop == BLACKNESS) {
    pixel = 0xFF000000u;
  } else if (rop == WHITENESS) {
    pixel = 0xFFFFFFFFu;
  } else if (rop == PATCOPY) {
    if (dc->brush == nullptr || dc->brush->hollow) return TRUE;
    pixel = platform::PixelFromColour(dc->brush->colour);
  } else {
    return FALSE;
  }
  // A negative width or height reaches to the left of x or above y, as on the device.
  int64_t left = x;
  int64_t top = y;
  int64_t w = width;
  int64_t h = height;
  if (w < 0) {
    left += w;
    w = -w;
  }
  if (h < 0) {
    top += h;
    h = -h;
  }
  FillArea(*dc, platform::gdi::TargetRect(*dc, left, top, w, h), pixel);
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DeviceContext* dc = platform::ToDC(hdc);
  if (dc == nullptr || dc->target == nullptr || rect == nullptr) return 0;
  uint32_t pixel = 0;
  bool hollow = false;
  if (!BrushColour(brush, &pixel, &hollow)) return 0;
  if (hollow) return 1;
  const int64_t w = int64_t{rect->right} - rect->left;
  const int64_t h = int64_t{rect->bottom} - rect->top;
  if (w <= 0 || h <= 0) return 1;
  FillArea(*dc, platform::gdi::TargetRect(*dc, rect->left, rect->top, w, h), pixel);
  return 1;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
  DeviceContext* dc = platform::ToDC(hdc);
  if (dc == nullptr) return CLR_INVALID;
  const Area spot = platform::gdi::Intersect(platform::gdi::Writable(*dc),
                                             platform::gdi::TargetRect(*dc, x, y, 1, 1));
  if (spot.Empty()) return CLR_INVALID;
  dc->target->Row(static_cast<int32_t>(spot.top))[spot.left] = platform::PixelFromColour(colour);
  return colour & 0x00FFFFFFu;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = platform::ToDC(hdc);
  if (dc == nullptr) return CLR_INVALID;
  const Area spot = platform::gdi::Intersect(platform::gdi::Writable(*dc),
                                             platform::gdi::TargetRect(*dc, x, y, 1, 1));
  if (spot.Empty()) return CLR_INVALID;
  return platform::ColourFromPixel(dc->target->Row(static_cast<int32_t>(spot.top))[spot.left]);
}
