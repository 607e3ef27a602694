// Pictures from the resources: LoadBitmapW, LoadIconW, LoadImageW, DestroyIcon, DrawIconEx.
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

#include "platform/gdi.h"
#include "platform/gdi/bmp.h"
#include "platform/gdi/clip.h"
#include "platform/gdi/handles.h"
#include "platform/gdi/scale.h"
#include "platform/module/resource_lookup.h"
#include "platform/resources.h"

namespace platform::gdi {
namespace {

constexpr int32_t kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t{1} << 26;
// Decoded pictures are kept for the next load (the game loads its logo and grow masks at
// every paint that shows them); past this many pixels the kept ones are dropped.
constexpr int64_t kCachePixels = int64_t{1} << 22;

struct Decoded {
  Surface surface;
  bool hasAlpha = false;
  // The picture as a bitmap draws it: opaque on this device, whatever its file carried in a
  // fourth byte. Each bitmap loaded at its own size shares these pixels until it is drawn on.
  Surface opaque;
};

using BlobKey = std::pair<const BYTE*, size_t>;

struct PictureCache {
  std::mutex mutex;
  std::map<BlobKey, std::shared_ptr<const Decoded>> decoded;
  int64_t pixels = 0;
  std::map<BlobKey, IconObject*> sharedIcons;  // LoadIconW's icons, one per picture
};

PictureCache& Cache() {
  static PictureCache* cache = new PictureCache;
  return *cache;
}

// A bitmap draws opaque on this device, whatever its file carried in a fourth byte.
void MakeOpaque(Surface& surface) {
  for (uint32_t& p : surface.pixels) p |= 0xFF000000u;
}

std::shared_ptr<const Decoded> Decode(const ResourceBlob& blob) {
  const BlobKey key{blob.data, blob.size};
  PictureCache& c = Cache();
  {
    std::lock_guard lock(c.mutex);
    const auto it = c.decoded.find(key);
    if (it != c.decoded.end()) return it->second;
  }
  auto picture = std::make_shared<Decoded>();
  if (!DecodeBmp(blob.data, blob.size, &picture->surface, &picture->hasAlpha)) return nullptr;
  picture->opaque = picture->surface;
  MakeOpaque(picture->opaque);
  std::lock_guard lock(c.mutex);
  // Both pictures count.
  const int64_t size = 2 * int64_t{picture->surface.width} * picture->surface.height;
  if (c.pixels + size > kCachePixels) {
    c.decoded.clear();
    c.pixels = 0;
  }
  if (size <= kCachePixels) {
    c.decoded[key] = picture;
    c.pixels += size;
  }
  return picture;
}

// An icon picture: its own alpha, or magenta (255, 0, 255) transparent when it has none.
Surface IconPicture(const Decoded& decoded) {
  Surface s = decoded.surface;
  if (!decoded.hasAlpha) {
    for (uint32_t& p : s.pixels) p = (p & 0x00FFFFFFu) == 0x00FF00FFu ? 0u : (p | 0xFF000000u);
  }
  return s;
}

bool SizeAllowed(int width, int height) {
  return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
         int64_t{width} * height <= kMaxPixels;
}

HICON NewIcon(Surface surface, bool shared) {
  auto* icon = new (std::nothrow) IconObject;
  if (icon == nullptr) return nullptr;
  icon->surface = std::move(surface);
  icon->shared = shared;
  AddIcon(icon);
  return reinterpret_cast<HICON>(icon);
}

HBITMAP LoadBitmapSized(HINSTANCE instance, LPCWSTR name, int width, int height) {
  const ResourceBlob* blob = FindBitmapBlob(instance, name);
  if (blob == nullptr || !SizeAllowed(width, height)) return nullptr;
  const std::shared_ptr<const Decoded> picture = Decode(*blob);
  if (!picture) return nullptr;
  auto* bitmap = new (std::nothrow) GdiBitmap;
  if (bitmap == nullptr) return nullptr;
  const int32_t w = width > 0 ? width : picture->surface.width;
  const int32_t h = height > 0 ? height : picture->surface.height;
  try {
    if (w == picture->surface.width && h == picture->surface.height) {
      bitmap->surface = picture->opaque;
    } else {
      bitmap->surface = ScaleSurface(picture->surface, w, h);
      MakeOpaque(bitmap->surface);
    }
  } catch (const std::bad_alloc&) {
    delete bitmap;
    return nullptr;
  }
  AddObject(bitmap);
  return reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(bitmap));
}

HICON LoadIconSized(HINSTANCE instance, LPCWSTR name, int width, int height) {
  const ResourceBlob* blob = FindIconBlob(instance, name);
  if (blob == nullptr || !SizeAllowed(width, height)) return nullptr;
  const std::shared_ptr<const Decoded> picture = Decode(*blob);
  if (!picture) return nullptr;
  try {
    Surface s = IconPicture(*picture);
    const int32_t w = width > 0 ? width : s.width;
    const int32_t h = height > 0 ? height : s.height;
    if (w != s.width || h != s.height) s = ScaleSurface(s, w, h);
    return NewIcon(std::move(s), false);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Lays `icon` over the destination, blending by its alpha; cut like every other operation.
void Blend(DeviceContext& dc, int64_t x, int64_t y, const Surface& icon) {
  const Area area = Intersect(Writable(dc), TargetRect(dc, x, y, icon.width, icon.height));
  if (area.Empty()) return;
  const int64_t left = x + dc.origin.x;
  const int64_t top = y + dc.origin.y;
  for (int64_t row = area.top; row < area.bottom; ++row) {
    const uint32_t* in = icon.Row(static_cast<int32_t>(row - top));
    uint32_t* out = dc.target->Row(static_cast<int32_t>(row));
    for (int64_t col = area.left; col < area.right; ++col) {
      const uint32_t s = in[col - left];
      const uint32_t a = s >> 24;
      if (a == 0) continue;
      if (a == 0xFFu) {
        out[col] = s;
        continue;
      }
      const uint32_t d = out[col];
      auto mix = [a](uint32_t sc, uint32_t dc2) {
        return (sc * a + dc2 * (255u - a) + 127u) / 255u;
      };
      out[col] = 0xFF000000u | (mix((s >> 16) & 0xFFu, (d >> 16) & 0xFFu) << 16) |
                 (mix((s >> 8) & 0xFFu, (d >> 8) & 0xFFu) << 8) | mix(s & 0xFFu, d & 0xFFu);
    }
  }
}

}  // namespace

void ForgetDecodedPictures() {
  PictureCache& c = Cache();
  std::lock_guard lock(c.mutex);
  c.decoded.clear();
  c.pixels = 0;
  // Icons already handed out stay valid; the next LoadIconW reads the new table.
  c.sharedIcons.clear();
}

}  // namespace platform::gdi

namespace platform {

const Surface* IconSurface(HICON icon) {
  gdi::IconObject* object = gdi::ToIcon(icon);
  return object != nullptr ? &object->surface : nullptr;
}

}  // namespace platform

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  return platform::gdi::LoadBitmapSized(instance, name, 0, 0);
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  // As on the device, LoadIconW's icon is shared: every call for one picture gives one icon,
  // which lives for the run.
  const ResourceBlob* blob = platform::gdi::FindIconBlob(instance, name);
  if (blob == nullptr) return nullptr;
  platform::gdi::PictureCache& c = platform::gdi::Cache();
  const platform::gdi::BlobKey key{blob->data, blob->size};
  {
    std::lock_guard lock(c.mutex);
    const auto it = c.sharedIcons.find(key);
    if (it != c.sharedIcons.end()) return reinterpret_cast<HICON>(it->second);
  }
  const std::shared_ptr<const platform::gdi::Decoded> picture = platform::gdi::Decode(*blob);
  if (!picture) return nullptr;
  HICON icon = nullptr;
  try {
    icon = platform::gdi::NewIcon(platform::gdi::IconPicture(*picture), true);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (icon == nullptr) return nullptr;
  std::lock_guard lock(c.mutex);
  c.sharedIcons[key] = reinterpret_cast<platform::gdi::IconObject*>(icon);
  return icon;
}

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height,
                  UINT /*flags*/) {
  if (type == IMAGE_BITMAP) return platform::gdi::LoadBitmapSized(instance, name, width, height);
  if (type == IMAGE_ICON) return platform::gdi::LoadIconSized(instance, name, width, height);
  return nullptr;
}

BOOL DestroyIcon(HICON icon) {
  platform::gdi::IconObject* object = platform::gdi::ToIcon(icon);
  if (object == nullptr) return FALSE;
  if (object->shared) return TRUE;  // LoadIconW's icons live for the run
  platform::gdi::RetireIcon(object);
  return TRUE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT /*step*/,
                HBRUSH flicker, UINT /*flags*/) {
  platform::DeviceContext* dc = platform::ToDC(hdc);
  platform::gdi::IconObject* object = platform::gdi::ToIcon(icon);
  if (dc == nullptr || dc->target == nullptr || object == nullptr) return FALSE;
  if (width < 0 || height < 0 || !platform::gdi::SizeAllowed(width, height)) return FALSE;
  const platform::Surface& own = object->surface;
  const int32_t w = width > 0 ? width : own.width;
  const int32_t h = height > 0 ? height : own.height;
  if (w == 0 || h == 0) return TRUE;
  // With a flicker-free brush the icon's rectangle is filled with it first.
  if (flicker != nullptr) {
    const RECT r{x, y, static_cast<LONG>(int64_t{x} + w > INT32_MAX ? INT32_MAX : x + w),
                 static_cast<LONG>(int64_t{y} + h > INT32_MAX ? INT32_MAX : y + h)};
    FillRect(hdc, &r, flicker);
  }
  if (w == own.width && h == own.height) {
    platform::gdi::Blend(*dc, x, y, own);
    return TRUE;
  }
  try {
    platform::gdi::Blend(*dc, x, y, platform::gdi::ScaleSurface(own, w, h));
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  return TRUE;
}
