// The table of live drawing handles and the checks that turn a handle back into its object.
#include "platform/gdi/handles.h"

#include <atomic>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace platform::gdi {
namespace {

// How many freed objects of each sort are kept back before their memory is reused.
constexpr size_t kQuarantine = 256;
// Freed bitmaps' pixel memory kept for new bitmaps: a few blocks, a few screens' worth.
constexpr size_t kFreedPixelBlocks = 4;
constexpr size_t kFreedPixelLimit = size_t{16} << 20;  // pixels

struct HandleTable {
  std::mutex mutex;
  std::unordered_set<const void*> dcs;
  std::unordered_set<const void*> objects;
  std::unordered_set<const void*> icons;
  std::deque<std::unique_ptr<DeviceContext>> retiredDCs;
  std::deque<std::unique_ptr<GdiObject>> retiredObjects;
  std::deque<std::unique_ptr<IconObject>> retiredIcons;
  std::deque<PixelVector> freedPixels;  // the oldest first
  size_t freedPixelCount = 0;
};

// Keeps a freed bitmap's pixel memory, dropping the oldest kept beyond the limits.
void KeepPixels(HandleTable& t, PixelVector&& pixels) {
  if (pixels.empty() || pixels.size() > kFreedPixelLimit) return;
  t.freedPixelCount += pixels.size();
  t.freedPixels.push_back(std::move(pixels));
  while (t.freedPixels.size() > kFreedPixelBlocks || t.freedPixelCount > kFreedPixelLimit) {
    t.freedPixelCount -= t.freedPixels.front().size();
    t.freedPixels.pop_front();
  }
}

template <typename T>
void Quarantine(std::deque<std::unique_ptr<T>>& retired, T* item) {
  retired.emplace_back(item);
  if (retired.size() > kQuarantine) retired.pop_front();
}

// Never destroyed: handles handed out before exit stay reachable and valid to the very end.
HandleTable& Table() {
  static HandleTable* table = new HandleTable;
  return *table;
}

}  // namespace

void AddDC(DeviceContext* dc) {
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  t.dcs.insert(dc);
}

void RetireDC(DeviceContext* dc) {
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  if (t.dcs.erase(dc) == 0) return;
  dc->magic = 0;
  dc->target = nullptr;
  // What it held selected is free to be deleted or selected elsewhere.
  Reselect(dc->bitmap, static_cast<GdiBitmap*>(nullptr));
  Reselect(dc->brush, static_cast<GdiBrush*>(nullptr));
  Reselect(dc->font, static_cast<GdiFont*>(nullptr));
  Quarantine(t.retiredDCs, dc);
}

void AddObject(GdiObject* object) {
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  t.objects.insert(object);
}

void RetireObject(GdiObject* object) {
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  if (t.objects.erase(object) == 0) return;
  object->magic = 0;
  if (object->kind == GdiKind::Bitmap) {
    Surface& surface = static_cast<GdiBitmap*>(object)->surface;
    // Memory a window still shares (a whole-window copy not yet written) stays the window's.
    KeepPixels(t, surface.pixels.Release());
    surface = Surface{};
  }
  Quarantine(t.retiredObjects, object);
}

void AddIcon(IconObject* icon) {
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  t.icons.insert(icon);
}

void RetireIcon(IconObject* icon) {
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  if (t.icons.erase(icon) == 0) return;
  icon->magic = 0;
  icon->surface = Surface{};
  Quarantine(t.retiredIcons, icon);
}

void KeepFreedPixels(PixelVector&& pixels) {
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  KeepPixels(t, std::move(pixels));
}

bool TakeFreedPixels(size_t count, PixelVector* pixels) {
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  // The most recently freed first: its memory is the likeliest still in the caches.
  for (auto it = t.freedPixels.rbegin(); it != t.freedPixels.rend(); ++it) {
    if (it->size() != count) continue;
    *pixels = std::move(*it);
    t.freedPixels.erase(std::next(it).base());
    t.freedPixelCount -= count;
    return true;
  }
  return false;
}

IconObject* ToIcon(HICON handle) {
  if (handle == nullptr) return nullptr;
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  if (!t.icons.contains(handle)) return nullptr;
  auto* icon = reinterpret_cast<IconObject*>(handle);
  return icon->magic == kIconMagic ? icon : nullptr;
}

bool IsSelectedAnywhere(const GdiObject* object) {
  return object->selections.load(std::memory_order_acquire) > 0;
}

GdiBitmap* DefaultBitmap() {
  static GdiBitmap* bitmap = [] {
    auto* b = new GdiBitmap;
    b->permanent = true;
    b->surface.Resize(1, 1, 0xFF000000u);
    AddObject(b);
    return b;
  }();
  return bitmap;
}

GdiBrush* DefaultBrush() {
  return static_cast<GdiBrush*>(ToGdiObject(GetStockObject(WHITE_BRUSH)));
}

GdiFont* StockFont() { return static_cast<GdiFont*>(ToGdiObject(GetStockObject(SYSTEM_FONT))); }

}  // namespace platform::gdi

namespace platform {

DeviceContext* ToDC(HDC hdc) {
  if (hdc == nullptr) return nullptr;
  gdi::HandleTable& t = gdi::Table();
  std::lock_guard lock(t.mutex);
  if (!t.dcs.contains(hdc)) return nullptr;
  auto* dc = reinterpret_cast<DeviceContext*>(hdc);
  return dc->magic == kDeviceContextMagic ? dc : nullptr;
}

GdiObject* ToGdiObject(HGDIOBJ object) {
  if (object == nullptr) return nullptr;
  gdi::HandleTable& t = gdi::Table();
  std::lock_guard lock(t.mutex);
  if (!t.objects.contains(object)) return nullptr;
  auto* o = static_cast<GdiObject*>(object);
  return o->magic == kGdiObjectMagic ? o : nullptr;
}

}  // namespace platform
