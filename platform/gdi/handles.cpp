// The table of live drawing handles and the checks that turn a handle back into its object.
#include "platform/gdi/handles.h"

#include <atomic>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/gdi/pointer_set.h"

namespace platform::gdi {
namespace {

constexpr uint32_t kObjectMagic = 0x47444930u;  // 'GDI0'
constexpr uint32_t kDCMagic = 0x48444330u;      // 'HDC0'
constexpr uint32_t kIconMagic = 0x49434F30u;    // 'ICO0'

// How many freed objects of each sort are kept back before their memory is reused.
constexpr size_t kQuarantine = 256;
// Freed bitmaps' pixel memory kept for new bitmaps: a few blocks, a few screens' worth.
constexpr size_t kFreedPixelBlocks = 4;
constexpr size_t kFreedPixelLimit = size_t{16} << 20;  // pixels

// A lock held for a few instructions at a time: taking it is one atomic exchange, and a
// thread that finds it held lets others run until it is free.
class ShortLock {
 public:
  void lock() {
    while (held_.exchange(true, std::memory_order_acquire)) std::this_thread::yield();
  }
  void unlock() { held_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> held_{false};
};

struct HandleTable {
  ShortLock mutex;
  PointerSet dcs;
  PointerSet objects;
  PointerSet icons;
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

// How many handles have been retired: a handle found live while this stood at a value is live
// still while it stands there. Apart from the table, so a look-up that needs no lock never
// reaches for it.
constinit std::atomic<uint64_t> g_retirements{0};

// The handles a thread found live lately (a paint uses its DCs and bitmaps again and again),
// good while no handle has been retired since: then they are known live without the lock.
struct RecentHandles {
  static constexpr size_t kSlots = 4;
  uint64_t retirements = ~uint64_t{0};
  const void* dcs[kSlots] = {};
  const void* objects[kSlots] = {};
  unsigned nextDC = 0;
  unsigned nextObject = 0;
};

RecentHandles& Recent() {
  thread_local RecentHandles recent;
  const uint64_t now = g_retirements.load(std::memory_order_acquire);
  if (recent.retirements != now) recent = RecentHandles{now};
  return recent;
}

bool Holds(const void* const (&slots)[RecentHandles::kSlots], const void* p) {
  for (const void* slot : slots) {
    if (slot == p) return true;
  }
  return false;
}

// Notes `p`, found live under the table's lock, in `slots`, in turn with the others.
void Remember(RecentHandles& recent, const void* (&slots)[RecentHandles::kSlots], unsigned& next,
              const void* p) {
  // One was retired since `recent` was made: its next look-up starts it afresh anyway.
  if (recent.retirements != g_retirements.load(std::memory_order_relaxed)) return;
  slots[next] = p;
  next = (next + 1) % RecentHandles::kSlots;
}

// Counts a retirement: every thread's recent handles are looked up afresh.
void CountRetirement() { g_retirements.fetch_add(1, std::memory_order_acq_rel); }

}  // namespace

void AddDC(DeviceContext* dc) {
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  t.dcs.Insert(dc);
}

void RetireDC(DeviceContext* dc) {
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  if (!t.dcs.Erase(dc)) return;
  CountRetirement();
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
  t.objects.Insert(object);
}

void RetireObject(GdiObject* object) {
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  if (!t.objects.Erase(object)) return;
  CountRetirement();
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
  t.icons.Insert(icon);
}

void RetireIcon(IconObject* icon) {
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  if (!t.icons.Erase(icon)) return;
  CountRetirement();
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
  if (!t.icons.Contains(handle)) return nullptr;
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
  gdi::RecentHandles& recent = gdi::Recent();
  auto* dc = reinterpret_cast<DeviceContext*>(hdc);
  if (gdi::Holds(recent.dcs, hdc)) return dc;
  gdi::HandleTable& t = gdi::Table();
  std::lock_guard lock(t.mutex);
  if (!t.dcs.Contains(hdc) || dc->magic != gdi::kDCMagic) return nullptr;
  gdi::Remember(recent, recent.dcs, recent.nextDC, hdc);
  return dc;
}

GdiObject* ToGdiObject(HGDIOBJ object) {
  if (object == nullptr) return nullptr;
  gdi::RecentHandles& recent = gdi::Recent();
  auto* o = static_cast<GdiObject*>(object);
  if (gdi::Holds(recent.objects, object)) return o;
  gdi::HandleTable& t = gdi::Table();
  std::lock_guard lock(t.mutex);
  if (!t.objects.Contains(object) || o->magic != gdi::kObjectMagic) return nullptr;
  gdi::Remember(recent, recent.objects, recent.nextObject, object);
  return o;
}

}  // namespace platform
