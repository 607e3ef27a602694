// The objects behind drawing handles: bitmaps, brushes, fonts and device contexts.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/gdi.h"
#include "platform/internal/surface.h"

namespace platform {

namespace text {
struct Face;  // a loaded font face at one pixel size (platform/text)
}

enum class GdiKind : uint8_t { Bitmap, Brush, Font };

// The first word of a live object of ours, recognising it behind a handle; 0 once it is freed.
inline constexpr uint32_t kGdiObjectMagic = 0x47444930u;      // 'GDI0'
inline constexpr uint32_t kDeviceContextMagic = 0x48444330u;  // 'HDC0'

// Every HGDIOBJ points at one of these. System and stock objects are never deleted.
struct GdiObject {
  explicit GdiObject(GdiKind k) : kind(k) {}
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  virtual ~GdiObject() = default;
  GdiKind kind;
  bool permanent = false;  // a system brush, a stock object: DeleteObject leaves it alone
  uint32_t magic = kGdiObjectMagic;
  // How many live device contexts hold it selected (SelectObject and the DC's end keep it).
  std::atomic<int> selections{0};
};

struct GdiBitmap final : GdiObject {
  GdiBitmap() : GdiObject(GdiKind::Bitmap) {}
  Surface surface;
  bool hasAlpha = false;  // icons: blend by the pixels' own alpha
};

struct GdiBrush final : GdiObject {
  GdiBrush() : GdiObject(GdiKind::Brush) {}
  COLORREF colour = 0;
  bool hollow = false;  // NULL_BRUSH: draws nothing
};

struct GdiFont final : GdiObject {
  GdiFont() : GdiObject(GdiKind::Font) {}
  LOGFONTW logFont{};
  text::Face* face = nullptr;  // owned by the glyph cache; shared between fonts of one size
};

// A device context draws into `target`: a window's surface, or the bitmap selected into a
// memory DC. Coordinates are logical; (0, 0) lies at `origin` of the target, and nothing is
// ever written outside `clip` (target pixels) or outside the target itself.
struct DeviceContext {
  uint32_t magic = kDeviceContextMagic;
  Surface* target = nullptr;
  POINT origin{0, 0};
  RECT clip{0, 0, 0, 0};
  bool memory = false;          // a memory DC: target follows the selected bitmap
  HWND window = nullptr;        // the window of a window DC, else NULL
  GdiBitmap* bitmap = nullptr;  // memory DC: the selected bitmap (a 1 by 1 default at first)
  GdiBrush* brush = nullptr;
  GdiFont* font = nullptr;
  COLORREF textColour = 0x00000000;
  COLORREF bkColour = 0x00FFFFFF;
  int bkMode = OPAQUE;
};

// The DeviceContext behind a handle, or nullptr when the handle is not one.
DeviceContext* ToDC(HDC hdc);
// The GDI object behind a handle, or nullptr.
GdiObject* ToGdiObject(HGDIOBJ object);

// For the window manager: a DC drawing into a window's surface, clipped to `clip` (surface
// pixels) with logical (0, 0) at `origin`. Released with DestroySurfaceDC.
HDC CreateSurfaceDC(Surface* target, POINT origin, const RECT& clip, HWND window);
void DestroySurfaceDC(HDC hdc);

// The picture behind an icon handle (alpha included), or nullptr when it is not an icon.
const Surface* IconSurface(HICON icon);

// The device's colour depth in bits per pixel (1, 2, 4, 8, 16, 24 or 32).
int DeviceBitsPerPixel();
// Sets the depth GetDeviceCaps(BITSPIXEL) reports (the device calls it when it starts); any
// other value than those above is ignored.
void SetDeviceBitsPerPixel(int bits);

}  // namespace platform
