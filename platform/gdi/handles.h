// The table of live drawing handles: device contexts, GDI objects and icons, checked before use.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/internal/gdi_objects.h"
#include "platform/internal/surface.h"

namespace platform::gdi {

// The first word of a live icon, as kGdiObjectMagic is of the other objects.
inline constexpr uint32_t kIconMagic = 0x49434F30u;  // 'ICO0'

// An icon: a picture with its own alpha. Not a GdiObject: icons go through DestroyIcon.
struct IconObject {
  uint32_t magic = kIconMagic;
  Surface surface;
  bool shared = false;  // from LoadIconW: lives for the run, DestroyIcon leaves it alone
};

// Handles are pointers to our objects; a handle is only followed once it is found among the
// live ones, so a stale or foreign handle is refused without reading through it.
// Retiring takes an object out of the table and frees it. Its memory is kept back for a while
// (its pixels are freed at once), so a handle used again soon after being freed cannot meet a
// new object at the same address.
void AddDC(DeviceContext* dc);
void RetireDC(DeviceContext* dc);
void AddObject(GdiObject* object);
void RetireObject(GdiObject* object);
void AddIcon(IconObject* icon);
void RetireIcon(IconObject* icon);
// The pixel memory of a freed bitmap is kept for the next bitmap of the same number of pixels
// (the game makes and frees a window-sized one at every paint): TakeFreedPixels hands out such
// memory, as the freed bitmap left it, and returns false when none is kept.
bool TakeFreedPixels(size_t count, PixelVector* pixels);
// Keeps pixel memory no picture uses any more (a window's old pixels, see BitBlt) for the
// next bitmap of its size, as a freed bitmap's is.
void KeepFreedPixels(PixelVector&& pixels);
// The icon behind a handle, or nullptr.
IconObject* ToIcon(HICON icon);
// Whether `object` is selected into any live device context.
bool IsSelectedAnywhere(const GdiObject* object);
// Puts `object` (or nothing) into a DC's `slot` for its kind, keeping the count of the DCs that
// hold each object selected.
template <typename T>
void Reselect(T*& slot, T* object) {
  if (object == slot) return;
  if (object != nullptr) object->selections.fetch_add(1, std::memory_order_relaxed);
  if (slot != nullptr) slot->selections.fetch_sub(1, std::memory_order_release);
  slot = object;
}

// The stock 1 by 1 bitmap every new memory DC holds (never deleted).
GdiBitmap* DefaultBitmap();
// The stock white brush every new DC holds.
GdiBrush* DefaultBrush();
// The stock font that stands for "no font selected" (DeviceContext::font == nullptr).
GdiFont* StockFont();

}  // namespace platform::gdi
