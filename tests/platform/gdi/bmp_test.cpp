// BMP decoding: every pixel format and header the device reads, malformed files, corruptions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "platform/gdi/bmp.h"

namespace {

using platform::Surface;
using Bytes = std::vector<uint8_t>;

// Builds BMP files in memory, decodes them and compares the pictures pixel by pixel, or expects a
// refusal. A test fills in a Bmp, whose Build lays out headers, masks, palette and rows; Decode
// passes the bytes to DecodeBmp from a buffer of exactly their size, and ExpectPixels checks the
// result against a function of x and y. The malformed and random tests take such built files and
// damage a copy. The byte writers store the low byte first and write in place, so the buffer must
// already be long enough.
void Put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Stores 0x11223344 as 44 33 22 11. It does not grow the buffer: all four bytes from the given
// position must exist.
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// A BMP file built field by field, so each test states exactly the file it decodes.
struct Bmp {
  // Selects the layout Build writes: 12 gives 16-bit sizes and a 3-byte palette entry, any other
  // value the fields of the 40-byte header, with masks and zeros filling a longer one.
  uint32_t headerSize = 40;
  int32_t width = 1;
  int32_t height = 1;  // negative: top-down
  uint32_t bits = 24;
  uint32_t compression = 0;
  std::vector<uint32_t> masks;    // written after a 40-byte header, or inside a V4/V5 one
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  // Written as it stands and not derived from the palette, so a test must set it when its palette
  // is shorter than the bit depth allows. The 12-byte header has no such field, and Build then
  // ignores it.
  uint32_t coloursUsed = 0;
  // The raw value of pixel (x, y), row 0 at the top: an index, a 16- or 32-bit word, or
  // 0x00RRGGBB for 24 bits.
  std::function<uint32_t(int, int)> pixel = [](int, int) { return 0u; };

  Bytes Build() const {
    const int32_t rows = height < 0 ? -height : height;
    // Rows are padded to a multiple of 4 bytes. At 24 bits, width 3 gives (72 + 31) / 32 * 4 = 12
    // bytes for 9 bytes of pixels.
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    const bool masksOutside = headerSize == 40 && !masks.empty();
    const size_t paletteEntry = headerSize == 12 ? 3 : 4;
    // Masks push the palette and pixels back only behind a 40-byte header: three of them move the
    // table from 54 to 66. In a longer header they already lie within its size.
    const size_t tableStart = 14 + headerSize + (masksOutside ? 4 * masks.size() : 0);
    const size_t pixelStart = tableStart + paletteEntry * palette.size();
    // The buffer starts as zeros, so padding and header fields that are not written below read as
    // 0, and packed pixels can be merged in with OR.
    Bytes b(pixelStart + stride * static_cast<size_t>(rows), 0);
    if (b.size() < pixelStart) return b;  // never: tells the compiler b is not empty
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, static_cast<uint32_t>(pixelStart));
    Put32(b, 14, headerSize);
    if (headerSize == 12) {
      Put16(b, 18, static_cast<uint32_t>(width));
      Put16(b, 20, static_cast<uint32_t>(height));
      Put16(b, 22, 1);
      Put16(b, 24, bits);
    } else {
      // A negative height is stored in two's complement, so -3 becomes 0xFFFFFFFD and marks the
      // rows as top-down.
      Put32(b, 18, static_cast<uint32_t>(width));
      Put32(b, 22, static_cast<uint32_t>(height));
      Put16(b, 26, 1);
      Put16(b, 28, bits);
      Put32(b, 30, compression);
      Put32(b, 46, coloursUsed);
      for (size_t i = 0; i < masks.size(); ++i) {
        Put32(b, 54 + 4 * i, masks[i]);  // after the info header, or inside a larger one
      }
    }
    for (size_t i = 0; i < palette.size(); ++i) {
      const size_t at = tableStart + paletteEntry * i;
      // Palette bytes go blue, green, red. In a 4-byte entry the last byte stays 0.
      b[at] = static_cast<uint8_t>(palette[i]);
      b[at + 1] = static_cast<uint8_t>(palette[i] >> 8);
      b[at + 2] = static_cast<uint8_t>(palette[i] >> 16);
    }
    for (int32_t y = 0; y < rows; ++y) {
      // With a positive height the file holds the bottom row first: of 3 rows, picture row 0
      // becomes file row 2.
      const int32_t fileRow = height < 0 ? y : rows - 1 - y;
      const size_t row = pixelStart + stride * static_cast<size_t>(fileRow);
      for (int32_t x = 0; x < width; ++x) {
        const uint32_t v = pixel(x, y);
        switch (bits) {
          case 1:
          case 4:
          case 8: {
            const size_t bit = static_cast<size_t>(x) * bits;
            // The leftmost pixel takes the highest bits. At 4 bits, x = 0 is shifted by 4 and x =
            // 1 by 0 within the same byte; at 1 bit, x = 9 goes to byte 1 with a shift of 6. An
            // index too large for the depth would spill into its neighbours.
            b[row + bit / 8] = static_cast<uint8_t>(b[row + bit / 8] | (v << (8 - bits - bit % 8)));
            break;
          }
          case 16:
            Put16(b, row + 2 * static_cast<size_t>(x), v);
            break;
          case 24:
            // The low byte of 0x00RRGGBB is blue, which comes first in the file.
            b[row + 3 * static_cast<size_t>(x)] = static_cast<uint8_t>(v);
            b[row + 3 * static_cast<size_t>(x) + 1] = static_cast<uint8_t>(v >> 8);
            b[row + 3 * static_cast<size_t>(x) + 2] = static_cast<uint8_t>(v >> 16);
            break;
          case 32:
            Put32(b, row + 4 * static_cast<size_t>(x), v);
            break;
          default:
            break;
        }
      }
    }
    return b;
  }
};

bool Decode(const Bytes& bytes, Surface* out, bool* alpha = nullptr) {
  // An exact-size copy on the heap: reading one byte past the end is caught by the sanitizer.
  std::vector<uint8_t> exact(bytes.begin(), bytes.end());
  bool hasAlpha = false;
  const bool ok = platform::gdi::DecodeBmp(exact.data(), exact.size(), out, &hasAlpha);
  // The flag is handed on after a refusal as well, so a caller's earlier value does not survive
  // the call.
  if (alpha != nullptr) *alpha = hasAlpha;
  return ok;
}

// Checks the size first, since the pixel loop relies on it, and stops at the first pixel that
// differs.
void ExpectPixels(const Surface& s, int width, int height,
                  const std::function<uint32_t(int, int)>& expected) {
  ASSERT_EQ(s.width, width);
  ASSERT_EQ(s.height, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      ASSERT_EQ(s.Row(y)[x], expected(x, y)) << x << "," << y;
    }
  }
}

TEST(GdiBmp, PalettedPictures) {
  for (uint32_t bits : {1u, 4u, 8u}) {
    // Both heights describe the same picture of 3 rows, stored bottom-up and then top-down, so the
    // same expected pixels serve for both.
    for (int32_t height : {3, -3}) {
      Bmp bmp;
      bmp.bits = bits;
      bmp.width = 11;  // an odd width: rows end inside a byte and are padded
      bmp.height = height;
      const uint32_t colours = 1u << bits;
      for (uint32_t i = 0; i < colours; ++i) bmp.palette.push_back((i * 0x0F1F2Fu) & 0xFFFFFFu);
      bmp.pixel = [colours](int x, int y) { return static_cast<uint32_t>(x * 3 + y) % colours; };
      Surface s;
      ASSERT_TRUE(Decode(bmp.Build(), &s)) << bits << " bits";
      ExpectPixels(s, 11, 3, [&](int x, int y) {
        return 0xFF000000u | bmp.palette[static_cast<uint32_t>(x * 3 + y) % colours];
      });
    }
  }
}

TEST(GdiBmp, ShortPaletteGivesBlackForMissingEntries) {
  Bmp bmp;
  bmp.bits = 8;
  bmp.width = 4;
  // The count announces a table of 2 entries, after which the pixels follow directly. Indices 2
  // and 3 then have no entry and must come out as opaque black.
  bmp.coloursUsed = 2;
  bmp.palette = {0xFF0000u, 0x00FF00u};
  bmp.pixel = [](int x, int) { return static_cast<uint32_t>(x); };
  Surface s;
  ASSERT_TRUE(Decode(bmp.Build(), &s));
  ExpectPixels(s, 4, 1, [](int x, int) {
    return x == 0 ? 0xFFFF0000u : (x == 1 ? 0xFF00FF00u : 0xFF000000u);
  });
}

TEST(GdiBmp, SixteenBitPictures) {
  // 5-5-5 without masks, 5-6-5 with masks after the header, and 5-6-5 inside a V4 header.
  struct Case {
    uint32_t headerSize;
    uint32_t compression;
    std::vector<uint32_t> masks;
    // The raw 16-bit words that stand for the pure colours in this layout. The picture has one
    // column for each of them and a fifth for black.
    uint32_t white, red, green, blue;
  };
  const Case cases[] = {
      {40, 0, {}, 0x7FFF, 0x7C00, 0x03E0, 0x001F},
      {40, 3, {0xF800, 0x07E0, 0x001F}, 0xFFFF, 0xF800, 0x07E0, 0x001F},
      {108, 3, {0xF800, 0x07E0, 0x001F, 0}, 0xFFFF, 0xF800, 0x07E0, 0x001F},
  };
  for (const Case& c : cases) {
    Bmp bmp;
    bmp.headerSize = c.headerSize;
    bmp.bits = 16;
    bmp.compression = c.compression;
    bmp.masks = c.masks;
    bmp.width = 5;
    bmp.height = 2;
    const uint32_t values[5] = {c.white, c.red, c.green, c.blue, 0};
    bmp.pixel = [&](int x, int) { return values[x]; };
    Surface s;
    ASSERT_TRUE(Decode(bmp.Build(), &s)) << c.headerSize << "/" << c.compression;
    const uint32_t expected[5] = {0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF000000u};
    ExpectPixels(s, 5, 2, [&](int x, int) { return expected[x]; });
  }
  // A middle value widens to the nearest 8-bit level: 16 of 31 is 132 of 255.
  Bmp bmp;
  bmp.bits = 16;
  bmp.pixel = [](int, int) { return (16u << 10) | (16u << 5) | 16u; };
  Surface s;
  ASSERT_TRUE(Decode(bmp.Build(), &s));
  // 16 * 255 / 31 is 131.6, which rounds to 132, or 0x84, in each channel. Shifting left by 3
  // alone would give 128.
  EXPECT_EQ(s.pixels[0], 0xFF848484u);
}

TEST(GdiBmp, TrueColourPicturesInEveryRowOrderAndHeader) {
  for (uint32_t headerSize : {40u, 52u, 56u, 108u, 124u}) {
    for (int32_t height : {4, -4}) {
      Bmp bmp;
      bmp.headerSize = headerSize;
      bmp.width = 7;
      bmp.height = height;
      bmp.pixel = [](int x, int y) {
        // The largest values are 180, 150 and 9, so no channel runs into the next and a swapped
        // channel, row or column shows up.
        return static_cast<uint32_t>((x * 30) << 16 | (y * 50) << 8 | (x + y));
      };
      Surface s;
      // Starts as true, so the check below passes only if decoding has cleared it.
      bool alpha = true;
      ASSERT_TRUE(Decode(bmp.Build(), &s, &alpha)) << headerSize;
      EXPECT_FALSE(alpha);
      ExpectPixels(s, 7, 4, [&](int x, int y) { return 0xFF000000u | bmp.pixel(x, y); });
    }
  }
}

TEST(GdiBmp, ThirtyTwoBitAlpha) {
  Bmp bmp;
  bmp.bits = 32;
  bmp.width = 3;
  bmp.height = -2;
  // The top byte runs from 0 at 0, 0 to 2 * 127 + 1 = 255 at 2, 1. Since some are not zero it
  // counts as alpha, and the pixel whose own alpha is 0 must keep that 0.
  bmp.pixel = [](int x, int y) { return static_cast<uint32_t>(x * 0x7F + y) << 24 | 0x123456u; };
  Surface s;
  bool alpha = false;
  ASSERT_TRUE(Decode(bmp.Build(), &s, &alpha));
  EXPECT_TRUE(alpha);
  ExpectPixels(s, 3, 2, [&](int x, int y) { return bmp.pixel(x, y); });

  // A fourth byte left at zero everywhere means an opaque picture.
  bmp.pixel = [](int, int) { return 0x00ABCDEFu; };
  ASSERT_TRUE(Decode(bmp.Build(), &s, &alpha));
  EXPECT_FALSE(alpha);
  ExpectPixels(s, 3, 2, [](int, int) { return 0xFFABCDEFu; });

  // Bit fields in a V5 header, in an unusual order, alpha included.
  Bmp v5;
  v5.headerSize = 124;
  v5.bits = 32;
  v5.compression = 3;
  // The masks go red, green, blue, alpha. In 0x11223380 they pick 33, 22, 11 and 80, which gives
  // 0x80332211 in the order of a decoded pixel.
  v5.masks = {0x0000FF00u, 0x00FF0000u, 0xFF000000u, 0x000000FFu};
  v5.width = 2;
  v5.pixel = [](int x, int) { return x == 0 ? 0x11223380u : 0xAABBCCFFu; };
  ASSERT_TRUE(Decode(v5.Build(), &s, &alpha));
  EXPECT_TRUE(alpha);
  EXPECT_EQ(s.pixels[0], 0x80332211u);
  EXPECT_EQ(s.pixels[1], 0xFFCCBBAAu);
}

TEST(GdiBmp, CoreHeaderWithThreeBytePalette) {
  Bmp bmp;
  bmp.headerSize = 12;
  bmp.bits = 8;
  bmp.width = 3;
  bmp.height = 2;
  // The 12-byte header cannot state a shorter table, so all 256 entries are present: 768 bytes
  // from position 26, with the pixels at 794.
  bmp.palette.assign(256, 0);
  bmp.palette[1] = 0x102030u;
  bmp.palette[2] = 0xA0B0C0u;
  bmp.pixel = [](int x, int y) { return static_cast<uint32_t>((x + y) % 3); };
  Surface s;
  ASSERT_TRUE(Decode(bmp.Build(), &s));
  ExpectPixels(s, 3, 2, [&](int x, int y) {
    return 0xFF000000u | bmp.palette[static_cast<size_t>((x + y) % 3)];
  });
}

TEST(GdiBmp, LastRowMayLackItsPadding) {
  Bmp bmp;
  bmp.width = 3;  // 9 bytes a row, padded to 12
  bmp.height = 2;
  bmp.pixel = [](int x, int y) { return static_cast<uint32_t>(x * 16 + y); };
  Bytes bytes = bmp.Build();
  // The file shrinks from 78 to 75 bytes: 54 of headers, one full row of 12 and the 9 pixel bytes
  // of the last row. Rows are stored bottom-up, so the shortened one is the top row of the
  // picture.
  bytes.resize(bytes.size() - 3);
  Surface s;
  EXPECT_TRUE(Decode(bytes, &s));
  bytes.pop_back();  // now a pixel is missing
  EXPECT_FALSE(Decode(bytes, &s));
}

TEST(GdiBmp, MalformedFilesAreRefused) {
  // An intact file of 102 bytes: 54 of headers and four rows of 12. Each case damages its own
  // copy, so no damage carries over to the next.
  const Bytes valid = [] {
    Bmp bmp;
    bmp.width = 4;
    bmp.height = 4;
    return bmp.Build();
  }();
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
  };
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"file header only", [](Bytes& b) { b.resize(14); }},
      {"cut inside the info header", [](Bytes& b) { b.resize(30); }},
      {"cut inside the pixels", [](Bytes& b) { b.resize(b.size() - 20); }},
      {"not BM", [](Bytes& b) { b[1] = 'A'; }},
      {"unknown header size", [](Bytes& b) { Put32(b, 14, 41); }},
      {"header larger than the file", [](Bytes& b) { Put32(b, 14, 124); }},
      {"zero width", [](Bytes& b) { Put32(b, 18, 0); }},
      {"negative width", [](Bytes& b) { Put32(b, 18, 0xFFFFFFFCu); }},
      {"zero height", [](Bytes& b) { Put32(b, 22, 0); }},
      {"most negative height", [](Bytes& b) { Put32(b, 22, 0x80000000u); }},
      {"huge width", [](Bytes& b) { Put32(b, 18, 100000); }},
      {"huge picture",
       [](Bytes& b) {
         // At 3 bytes a pixel this size asks for 805306368 bytes of pixels, while the file holds
         // 48.
         Put32(b, 18, 16384);
         Put32(b, 22, 16384);
       }},
      {"width times stride overflows",
       [](Bytes& b) {
         // One row alone would take over 6442450941 bytes, more than 32 bits can count, and all
         // rows together exceed a signed 64-bit number. The refusal must not depend on a wrapped
         // product.
         Put32(b, 18, 0x7FFFFFFF);
         Put32(b, 22, 0x7FFFFFFF);
       }},
      {"two planes", [](Bytes& b) { Put16(b, 26, 2); }},
      {"7 bits per pixel", [](Bytes& b) { Put16(b, 28, 7); }},
      {"run-length compressed", [](Bytes& b) { Put32(b, 30, 1); }},
      {"bit fields on 24 bits", [](Bytes& b) { Put32(b, 30, 3); }},
      {"pixels start past the end", [](Bytes& b) { Put32(b, 10, 0xFFFFFFF0u); }},
      {"pixels start inside the header", [](Bytes& b) { Put32(b, 10, 20); }},
      {"pixels start too late to fit",
       [](Bytes& b) { Put32(b, 10, static_cast<uint32_t>(b.size() - 10)); }},
      {"too many palette colours",
       [](Bytes& b) {
         // 8-bit pixels can address 256 colours, so a count of 1000 is impossible.
         Put16(b, 28, 8);
         Put32(b, 46, 1000);
       }},
      {"bit-field masks past the end",
       [](Bytes& b) {
         Put16(b, 28, 32);
         Put32(b, 30, 3);
         // The three masks would need bytes 54 to 65, but the file now ends after the first of
         // them.
         b.resize(58);
         Put32(b, 10, 54);
       }},
  };
  for (const Case& c : cases) {
    Bytes bytes = valid;
    c.spoil(bytes);
    Surface s;
    EXPECT_FALSE(Decode(bytes, &s)) << c.what;
  }
  Surface s;
  // A null pointer must be refused even with a size above zero. The last argument is null as well.
  EXPECT_FALSE(platform::gdi::DecodeBmp(nullptr, 100, &s, nullptr));
}

// A 52-byte header has room for the red, green and blue masks only: with alpha bit fields the
// alpha mask follows the header, and a file that ends with the header has none.
TEST(GdiBmp, AlphaMaskBeyondAShortHeader) {
  // Writes the bytes directly, because the alpha mask here lies behind a 52-byte header, a layout
  // Build does not produce. The header ends at 14 + 52 = 66, and the caller chooses the file size
  // and pixel start around that point.
  const auto file = [](size_t size, uint32_t pixelStart) {
    Bytes b(size, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(size));
    Put32(b, 10, pixelStart);
    Put32(b, 14, 52);
    Put32(b, 18, 1);  // 1 by 1
    Put32(b, 22, 1);
    Put16(b, 26, 1);
    Put16(b, 28, 32);
    Put32(b, 30, 6);            // alpha bit fields
    Put32(b, 54, 0x000000FFu);  // red, green and blue inside the header
    Put32(b, 58, 0x0000FF00u);
    Put32(b, 62, 0x00FF0000u);
    return b;
  };
  Surface s;
  EXPECT_FALSE(Decode(file(66, 66), &s)) << "the header ends the file";
  // Two bytes follow the header where the mask needs four, so a test for just any data behind the
  // header would not be enough.
  EXPECT_FALSE(Decode(file(68, 66), &s)) << "half an alpha mask";

  // 74 bytes are the header's end at 66, four bytes of alpha mask and one 4-byte pixel at 70.
  Bytes withAlpha = file(74, 70);
  Put32(withAlpha, 66, 0xFF000000u);
  Put32(withAlpha, 70, 0x80332211u);
  bool alpha = false;
  ASSERT_TRUE(Decode(withAlpha, &s, &alpha));
  EXPECT_TRUE(alpha);
  // Red is in the low byte here, so the stored 0x80332211 decodes to red 11, green 22, blue 33 and
  // alpha 80.
  EXPECT_EQ(s.pixels[0], 0x80112233u);
  Put32(withAlpha, 10, 66);  // pixels that would overlap the alpha mask
  EXPECT_FALSE(Decode(withAlpha, &s));
}

// Random corruptions of valid files: whatever the decoder makes of them, it reads only inside
// the blob (the sanitizer build checks) and hands back a consistent picture or nothing.
TEST(GdiBmp, RandomCorruptionsNeverReadOutside) {
  std::vector<Bytes> seeds;
  {
    Bmp b;
    b.bits = 8;
    b.width = 9;
    b.height = 5;
    b.palette.assign(256, 0x445566u);
    b.pixel = [](int x, int y) { return static_cast<uint32_t>(x * y); };
    seeds.push_back(b.Build());
    // The same 9 by 5 description is used again at 1 bit. Its palette and pixel function must
    // change with it, so that the indices stay 0 or 1.
    b.bits = 1;
    b.palette = {0, 0xFFFFFFu};
    b.pixel = [](int x, int y) { return static_cast<uint32_t>((x + y) & 1); };
    seeds.push_back(b.Build());
    Bmp c;
    c.headerSize = 124;
    c.bits = 32;
    c.compression = 3;
    c.masks = {0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u};
    c.width = 6;
    c.height = -6;
    c.pixel = [](int x, int y) { return static_cast<uint32_t>(x * 0x1020304 + y); };
    seeds.push_back(c.Build());
    Bmp d;
    d.bits = 16;
    d.compression = 3;
    d.masks = {0xF800, 0x07E0, 0x001F};
    d.width = 7;
    d.height = 3;
    seeds.push_back(d.Build());
  }
  const unsigned seed = std::random_device{}();
  std::printf("GdiBmp.RandomCorruptionsNeverReadOutside seed %u\n", seed);
  std::mt19937 random(seed);
  int decoded = 0;
  for (int round = 0; round < 20000; ++round) {
    // Each round damages a fresh copy and takes the four starting files in turn, 5000 rounds each,
    // so damage does not pile up over the rounds.
    Bytes bytes = seeds[static_cast<size_t>(round) % seeds.size()];
    const int edits = std::uniform_int_distribution<int>(1, 6)(random);
    for (int e = 0; e < edits; ++e) {
      switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:  // a random byte in the headers, where damage matters most
          if (!bytes.empty()) {
            // An earlier edit in the same round may have cut the file below 80 bytes, even to
            // none. The check for empty comes first, because limit - 1 would otherwise wrap around
            // to a huge index.
            const size_t limit = std::min<size_t>(bytes.size(), 80);
            bytes[std::uniform_int_distribution<size_t>(0, limit - 1)(random)] =
                static_cast<uint8_t>(random());
          }
          break;
        case 1:  // anywhere
          if (!bytes.empty()) {
            // Flipping one bit is certain to change the byte, unlike storing a random value, which
            // may equal the old one.
            bytes[std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random)] ^=
                static_cast<uint8_t>(1u << (random() % 8));
          }
          break;
        case 2:  // cut short
          bytes.resize(std::uniform_int_distribution<size_t>(0, bytes.size())(random));
          break;
        default:  // a header field set to an extreme
          // The last field listed starts at 46 and ends before 50, so 54 bytes leave room for each
          // write. The write at 28 covers four bytes and so also spoils the lower half of the
          // compression field at 30.
          if (bytes.size() >= 54) {
            const size_t fields[] = {2, 10, 14, 18, 22, 28, 30, 46};
            Put32(bytes, fields[random() % 8], random() % 2 ? 0xFFFFFFFFu : 0x80000000u);
          }
          break;
      }
    }
    Surface s;
    // A refusal is a valid outcome here, so it is not counted as a failure. Only an accepted file
    // has to show a positive size and exactly one stored pixel per position.
    if (Decode(bytes, &s)) {
      ++decoded;
      ASSERT_GT(s.width, 0);
      ASSERT_GT(s.height, 0);
      ASSERT_EQ(s.pixels.size(), static_cast<size_t>(s.width) * static_cast<size_t>(s.height));
    }
  }
  // Printed for information and not checked: it shows how many rounds got through the header
  // checks and produced a picture.
  std::printf("%d of 20000 corrupted files still decoded\n", decoded);
}

}  // namespace
