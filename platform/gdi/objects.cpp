// Drawing objects: memory DCs, window-surface DCs, bitmaps, brushes, stock objects, selection.
#include <array>
#include <atomic>
#include <cstring>
#include <new>

#include "platform/gdi.h"
#include "platform/gdi/handles.h"
#include "platform/internal/gdi_objects.h"
#include "platform/internal/text_faces.h"

namespace platform {
namespace {

// Bitmaps larger than this are refused rather than risking an allocation the device never had.
constexpr int32_t kMaxBitmapSide = 16384;
constexpr int64_t kMaxBitmapPixels = int64_t{1} << 26;

std::atomic<int> g_bitsPerPixel{16};

HGDIOBJ Handle(GdiObject* object) { return static_cast<HGDIOBJ>(object); }

template <typename T>
T* As(HGDIOBJ handle, GdiKind kind) {
  GdiObject* object = ToGdiObject(handle);
  return object != nullptr && object->kind == kind ? static_cast<T*>(object) : nullptr;
}

DeviceContext* NewDC() {
  auto* dc = new (std::nothrow) DeviceContext;
  if (dc == nullptr) return nullptr;
  gdi::Reselect(dc->brush, gdi::DefaultBrush());
  gdi::AddDC(dc);
  return dc;
}

void TargetBitmap(DeviceContext* dc, GdiBitmap* bitmap) {
  gdi::Reselect(dc->bitmap, bitmap);
  dc->target = &bitmap->surface;
  dc->origin = POINT{0, 0};
  dc->clip = RECT{0, 0, bitmap->surface.width, bitmap->surface.height};
}

// The stock objects, made once and never deleted.
struct StockObjects {
  std::array<GdiBrush*, 6> brushes{};  // WHITE_BRUSH .. NULL_BRUSH
  GdiFont* systemFont = nullptr;
};

StockObjects& Stock() {
  static StockObjects* stock = [] {
    auto* s = new StockObjects;
    const COLORREF colours[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                 RGB(64, 64, 64), RGB(0, 0, 0)};
    for (size_t i = 0; i < s->brushes.size(); ++i) {
      auto* brush = new GdiBrush;
      brush->permanent = true;
      if (i < 5) {
        brush->colour = colours[i];
      } else {
        brush->hollow = true;
      }
      s->brushes[i] = brush;
      gdi::AddObject(brush);
    }
    s->systemFont = new GdiFont;
    s->systemFont->permanent = true;
    s->systemFont->logFont.lfHeight = 12;
    s->systemFont->logFont.lfWeight = FW_NORMAL;
    gdi::AddObject(s->systemFont);
    return s;
  }();
  return *stock;
}

}  // namespace

int DeviceBitsPerPixel() { return g_bitsPerPixel.load(std::memory_order_relaxed); }

void SetDeviceBitsPerPixel(int bits) {
  switch (bits) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      g_bitsPerPixel.store(bits, std::memory_order_relaxed);
      break;
    default:
      break;  // not a depth the device has: keep the current one
  }
}

HDC CreateSurfaceDC(Surface* target, POINT origin, const RECT& clip, HWND window) {
  if (target == nullptr) return nullptr;
  DeviceContext* dc = NewDC();
  if (dc == nullptr) return nullptr;
  dc->target = target;
  dc->origin = origin;
  dc->clip = clip;
  dc->window = window;
  return reinterpret_cast<HDC>(dc);
}

void DestroySurfaceDC(HDC hdc) {
  DeviceContext* dc = ToDC(hdc);
  if (dc == nullptr || dc->memory) return;
  gdi::RetireDC(dc);
}

}  // namespace platform

using platform::DeviceContext;
using platform::GdiBitmap;
using platform::GdiBrush;
using platform::GdiFont;
using platform::GdiKind;
using platform::GdiObject;

HDC CreateCompatibleDC(HDC hdc) {
  if (hdc != nullptr && platform::ToDC(hdc) == nullptr) return nullptr;
  DeviceContext* dc = platform::NewDC();
  if (dc == nullptr) return nullptr;
  dc->memory = true;
  platform::TargetBitmap(dc, platform::gdi::DefaultBitmap());
  return reinterpret_cast<HDC>(dc);
}

BOOL DeleteDC(HDC hdc) {
  DeviceContext* dc = platform::ToDC(hdc);
  // A window's DC belongs to the window manager (ReleaseDC, EndPaint), not to DeleteDC.
  if (dc == nullptr || !dc->memory) return FALSE;
  platform::gdi::RetireDC(dc);
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
  DeviceContext* dc = platform::ToDC(hdc);
  GdiObject* object = platform::ToGdiObject(handle);
  if (dc == nullptr || object == nullptr) return nullptr;
  switch (object->kind) {
    case GdiKind::Bitmap: {
      auto* bitmap = static_cast<GdiBitmap*>(object);
      // Only a memory DC draws into a bitmap, and a bitmap belongs to one DC at a time.
      if (!dc->memory) return nullptr;
      if (bitmap == dc->bitmap) return handle;
      if (bitmap != platform::gdi::DefaultBitmap() && platform::gdi::IsSelectedAnywhere(bitmap)) {
        return nullptr;
      }
      GdiBitmap* previous = dc->bitmap;
      platform::TargetBitmap(dc, bitmap);
      return platform::Handle(previous);
    }
    case GdiKind::Brush: {
      GdiBrush* previous = dc->brush;
      platform::gdi::Reselect(dc->brush, static_cast<GdiBrush*>(object));
      return platform::Handle(previous);
    }
    case GdiKind::Font: {
      // The stock font stands for "no font": the text code then draws with the default face.
      GdiFont* previous = dc->font != nullptr ? dc->font : platform::gdi::StockFont();
      auto* font = static_cast<GdiFont*>(object);
      platform::gdi::Reselect(dc->font, font == platform::gdi::StockFont() ? nullptr : font);
      return platform::Handle(previous);
    }
  }
  return nullptr;
}

BOOL DeleteObject(HGDIOBJ handle) {
  GdiObject* object = platform::ToGdiObject(handle);
  if (object == nullptr) return FALSE;
  if (object->permanent) return TRUE;  // system and stock objects stay; the caller sees success
  // As on the device, an object still selected into a DC cannot be deleted.
  if (platform::gdi::IsSelectedAnywhere(object)) return FALSE;
  if (object->kind == GdiKind::Font) {
    auto* font = static_cast<GdiFont*>(object);
    if (font->face != nullptr) platform::text::ReleaseFace(font->face);
    font->face = nullptr;
  }
  platform::gdi::RetireObject(object);
  return TRUE;
}

int GetObjectW(HGDIOBJ handle, int size, LPVOID out) {
  GdiObject* object = platform::ToGdiObject(handle);
  if (object == nullptr) return 0;
  switch (object->kind) {
    case GdiKind::Bitmap: {
      if (out == nullptr) return static_cast<int>(sizeof(BITMAP));
      if (size < static_cast<int>(sizeof(BITMAP))) return 0;
      const auto* bitmap = static_cast<GdiBitmap*>(object);
      BITMAP info{};
      info.bmType = 0;
      info.bmWidth = bitmap->surface.width;
      info.bmHeight = bitmap->surface.height;
      info.bmWidthBytes = bitmap->surface.width * 4;
      info.bmPlanes = 1;
      info.bmBitsPixel = 32;
      info.bmBits = nullptr;  // the pixels are the device's own, never handed out
      std::memcpy(out, &info, sizeof info);
      return static_cast<int>(sizeof info);
    }
    case GdiKind::Font: {
      if (out == nullptr) return static_cast<int>(sizeof(LOGFONTW));
      if (size < static_cast<int>(sizeof(LOGFONTW))) return 0;
      std::memcpy(out, &static_cast<GdiFont*>(object)->logFont, sizeof(LOGFONTW));
      return static_cast<int>(sizeof(LOGFONTW));
    }
    case GdiKind::Brush:
      return 0;  // no LOGBRUSH on this device's interface
  }
  return 0;
}

HGDIOBJ GetStockObject(int index) {
  platform::StockObjects& stock = platform::Stock();
  if (index >= WHITE_BRUSH && index <= NULL_BRUSH) {
    return platform::Handle(stock.brushes[static_cast<size_t>(index)]);
  }
  if (index == SYSTEM_FONT) return platform::Handle(stock.systemFont);
  return nullptr;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  if (hdc != nullptr && platform::ToDC(hdc) == nullptr) return nullptr;
  if (width <= 0 || height <= 0) return nullptr;
  if (width > platform::kMaxBitmapSide || height > platform::kMaxBitmapSide ||
      int64_t{width} * height > platform::kMaxBitmapPixels) {
    return nullptr;
  }
  auto* bitmap = new (std::nothrow) GdiBitmap;
  if (bitmap == nullptr) return nullptr;
  try {
    // The platform promises nothing of a new bitmap's pixels: a freed bitmap's memory of the
    // same size is taken as it is, and only fresh memory is cleared (to opaque black).
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (platform::PixelVector reused; platform::gdi::TakeFreedPixels(count, &reused)) {
      bitmap->surface.pixels = platform::SharedPixels(std::move(reused));
      bitmap->surface.width = width;
      bitmap->surface.height = height;
    } else {
      bitmap->surface.Resize(width, height, 0xFF000000u);
    }
  } catch (const std::bad_alloc&) {
    delete bitmap;
    return nullptr;
  }
  platform::gdi::AddObject(bitmap);
  return reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(bitmap));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto* brush = new (std::nothrow) GdiBrush;
  if (brush == nullptr) return nullptr;
  brush->colour = colour & 0x00FFFFFFu;
  platform::gdi::AddObject(brush);
  return reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(brush));
}

int GetDeviceCaps(HDC hdc, int index) {
  DeviceContext* dc = platform::ToDC(hdc);
  if (dc == nullptr) return 0;
  switch (index) {
    case BITSPIXEL:
      return platform::DeviceBitsPerPixel();
    case HORZRES:
      return dc->target != nullptr ? dc->target->width : 0;
    case VERTRES:
      return dc->target != nullptr ? dc->target->height : 0;
    default:
      return 0;
  }
}
