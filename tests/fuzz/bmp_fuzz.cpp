// Fuzz target: the BMP decoder on arbitrary bytes, and the picture it hands back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/gdi/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Surface picture;
  bool hasAlpha = false;
  if (!platform::gdi::DecodeBmp(data, size, &picture, &hasAlpha)) return 0;
  const bool consistent = picture.width > 0 && picture.height > 0 && picture.width <= 16384 &&
                          picture.height <= 16384 &&
                          picture.pixels.size() == static_cast<size_t>(picture.width) *
                                                       static_cast<size_t>(picture.height);
  bool translucent = false;
  for (uint32_t pixel : picture.pixels) translucent = translucent || (pixel >> 24) != 0xFFu;
  if (!consistent || translucent != hasAlpha) {
    std::fprintf(stderr, "decoded picture %dx%d, %zu pixels, alpha flag %d but translucent %d\n",
                 picture.width, picture.height, picture.pixels.size(), hasAlpha, translucent);
    std::abort();
  }
  return 0;
}
