// The BMP decoder: every offset and size is checked against the blob before it is read.
#include "platform/gdi/bmp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>
#include <utility>

namespace platform::gdi {
namespace {

constexpr int64_t kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t{1} << 26;
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;

uint32_t U16(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8);
}
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
int32_t S32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

// One colour channel described by a bit mask: where it sits and how to widen it to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;
  uint32_t Extract(uint32_t pixel) const {
    if (max == 0) return 0;
    const uint32_t value = (pixel & mask) >> shift;
    return static_cast<uint32_t>((uint64_t{value} * 255u + max / 2) / max);
  }
};

Channel MakeChannel(uint32_t mask) {
  Channel c;
  c.mask = mask;
  if (mask != 0) {
    c.shift = std::countr_zero(mask);
    c.max = mask >> c.shift;
  }
  return c;
}

struct Header {
  int64_t width = 0;
  int64_t height = 0;  // always positive here; topDown tells the row order
  bool topDown = false;
  uint32_t bitsPerPixel = 0;
  uint32_t compression = kBiRgb;
  uint32_t coloursUsed = 0;
  uint32_t headerSize = 0;
  uint64_t tableStart = 0;          // masks (info header with bit fields) or the palette
  std::array<uint32_t, 4> masks{};  // red, green, blue, alpha
  bool haveMasks = false;
};

bool ReadHeader(const uint8_t* data, size_t size, Header* h) {
  if (size < kFileHeaderSize + 12 || data[0] != 'B' || data[1] != 'M') return false;
  const uint8_t* info = data + kFileHeaderSize;
  h->headerSize = U32(info);
  switch (h->headerSize) {
    case 12:
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
      break;
    default:
      return false;
  }
  if (uint64_t{kFileHeaderSize} + h->headerSize > size) return false;
  uint32_t planes = 0;
  if (h->headerSize == 12) {  // BITMAPCOREHEADER: unsigned 16-bit sizes, always bottom-up
    h->width = U16(info + 4);
    h->height = U16(info + 6);
    planes = U16(info + 8);
    h->bitsPerPixel = U16(info + 10);
  } else {
    h->width = S32(info + 4);
    const int64_t height = S32(info + 8);
    h->topDown = height < 0;
    h->height = height < 0 ? -height : height;
    planes = U16(info + 12);
    h->bitsPerPixel = U16(info + 14);
    h->compression = U32(info + 16);
    h->coloursUsed = U32(info + 32);
  }
  if (planes != 1 || h->width <= 0 || h->height <= 0) return false;
  if (h->width > kMaxSide || h->height > kMaxSide || h->width * h->height > kMaxPixels)
    return false;
  switch (h->bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return false;
  }
  h->tableStart = uint64_t{kFileHeaderSize} + h->headerSize;
  if (h->compression == kBiBitfields || h->compression == kBiAlphaBitfields) {
    if (h->bitsPerPixel != 16 && h->bitsPerPixel != 32) return false;
    if (h->headerSize == 12) return false;
    const uint32_t count = h->compression == kBiAlphaBitfields ? 4u : 3u;
    // A header holds as many masks as fit after its first 40 bytes (52: three, 56 and up:
    // four); the masks it has no room for follow it.
    const uint32_t inHeader = std::min<uint32_t>((h->headerSize - 40) / 4, 4u);
    const uint32_t outside = count > inHeader ? count - inHeader : 0u;
    if (h->tableStart + 4u * outside > size) return false;
    for (uint32_t i = 0; i < count; ++i) {
      h->masks[i] =
          i < inHeader ? U32(info + 40 + 4 * i) : U32(data + h->tableStart + 4 * (i - inHeader));
    }
    h->tableStart += 4u * outside;
    if (count == 3 && inHeader == 4) h->masks[3] = U32(info + 52);
    h->haveMasks = true;
  } else if (h->compression != kBiRgb) {
    return false;  // run-length and embedded formats are not used by the device's resources
  }
  return true;
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, Surface* out, bool* hasAlpha) {
  if (data == nullptr || out == nullptr) return false;
  Header h;
  if (!ReadHeader(data, size, &h)) return false;
  const uint64_t pixelStart = U32(data + 10);
  if (pixelStart < h.tableStart || pixelStart > size) return false;

  // The palette lies between the header and the pixels; entries missing from it are black.
  std::array<uint32_t, 256> palette;
  palette.fill(0xFF000000u);
  if (h.bitsPerPixel <= 8) {
    const uint32_t entrySize = h.headerSize == 12 ? 3u : 4u;
    const uint64_t declared = h.coloursUsed == 0 ? (1u << h.bitsPerPixel) : h.coloursUsed;
    if (declared > 256) return false;
    const uint64_t room = (pixelStart - h.tableStart) / entrySize;
    const uint64_t count = std::min<uint64_t>({declared, room, uint64_t{1} << h.bitsPerPixel});
    for (uint64_t i = 0; i < count; ++i) {
      const uint8_t* e = data + h.tableStart + i * entrySize;
      palette[i] = 0xFF000000u | (uint32_t{e[2]} << 16) | (uint32_t{e[1]} << 8) | e[0];
    }
  }

  const uint64_t rowBits = static_cast<uint64_t>(h.width) * h.bitsPerPixel;
  const uint64_t stride = (rowBits + 31) / 32 * 4;
  const uint64_t lastRowBytes = (rowBits + 7) / 8;  // the last row's padding may be left out
  const uint64_t needed = stride * static_cast<uint64_t>(h.height - 1) + lastRowBytes;
  if (needed > size - pixelStart) return false;

  Channel red, green, blue, alpha;
  if (h.bitsPerPixel == 16) {
    const auto& m = h.haveMasks ? h.masks : std::array<uint32_t, 4>{0x7C00u, 0x03E0u, 0x001Fu, 0u};
    red = MakeChannel(m[0] & 0xFFFFu);
    green = MakeChannel(m[1] & 0xFFFFu);
    blue = MakeChannel(m[2] & 0xFFFFu);
    alpha = MakeChannel(m[3] & 0xFFFFu);
  } else if (h.bitsPerPixel == 32) {
    const auto& m =
        h.haveMasks ? h.masks
                    : std::array<uint32_t, 4>{0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};
    red = MakeChannel(m[0]);
    green = MakeChannel(m[1]);
    blue = MakeChannel(m[2]);
    alpha = MakeChannel(m[3]);
  }

  Surface picture;
  try {
    picture.Resize(static_cast<int32_t>(h.width), static_cast<int32_t>(h.height), 0xFF000000u);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const auto width = static_cast<size_t>(h.width);
  bool anyAlpha = false;  // some pixel has a non-zero alpha value
  for (int64_t y = 0; y < h.height; ++y) {
    const int64_t fileRow = h.topDown ? y : h.height - 1 - y;
    const uint8_t* row = data + pixelStart + static_cast<uint64_t>(fileRow) * stride;
    uint32_t* dest = picture.Row(static_cast<int32_t>(y));
    switch (h.bitsPerPixel) {
      case 1:
      case 4:
      case 8: {
        const uint32_t bits = h.bitsPerPixel;
        const uint32_t perByte = 8 / bits;
        const uint32_t mask = (1u << bits) - 1;
        for (size_t x = 0; x < width; ++x) {
          const uint32_t byte = row[x / perByte];
          const uint32_t shift = 8 - bits * (static_cast<uint32_t>(x % perByte) + 1);
          dest[x] = palette[(byte >> shift) & mask];
        }
        break;
      }
      case 16:
        for (size_t x = 0; x < width; ++x) {
          const uint32_t p = U16(row + 2 * x);
          dest[x] = (red.Extract(p) << 16) | (green.Extract(p) << 8) | blue.Extract(p) |
                    (alpha.max != 0 ? alpha.Extract(p) << 24 : 0xFF000000u);
          anyAlpha = anyAlpha || (alpha.max != 0 && (p & alpha.mask) != 0);
        }
        break;
      case 24:
        for (size_t x = 0; x < width; ++x) {
          const uint8_t* p = row + 3 * x;
          dest[x] = 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
        }
        break;
      case 32:
        for (size_t x = 0; x < width; ++x) {
          const uint32_t p = U32(row + 4 * x);
          dest[x] = (red.Extract(p) << 16) | (green.Extract(p) << 8) | blue.Extract(p) |
                    (alpha.max != 0 ? alpha.Extract(p) << 24 : 0xFF000000u);
          anyAlpha = anyAlpha || (alpha.max != 0 && (p & alpha.mask) != 0);
        }
        break;
      default:
        return false;
    }
  }
  // Many writers leave the fourth byte of 32-bit pixels at zero: such a picture is opaque.
  bool translucent = false;
  if (alpha.max != 0) {
    for (uint32_t& p : picture.pixels) {
      if (!anyAlpha) {
        p |= 0xFF000000u;
      } else if ((p >> 24) != 0xFFu) {
        translucent = true;
      }
    }
  }
  *out = std::move(picture);
  if (hasAlpha != nullptr) *hasAlpha = translucent;
  return true;
}

}  // namespace platform::gdi
