// Screenshots: a surface written as an RGB PNG file through libpng.
#include <png.h>

#include <cstring>
#include <vector>

#include "platform/backend/headless/headless.h"

namespace platform {

bool SaveSurfacePng(const Surface& surface, const std::string& path) {
  if (surface.width <= 0 || surface.height <= 0) return false;
  std::vector<uint8_t> rgb(static_cast<size_t>(surface.width) *
                           static_cast<size_t>(surface.height) * 3);
  size_t at = 0;
  for (uint32_t p : surface.pixels) {
    rgb[at++] = static_cast<uint8_t>(p >> 16);
    rgb[at++] = static_cast<uint8_t>(p >> 8);
    rgb[at++] = static_cast<uint8_t>(p);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.width);
  image.height = static_cast<png_uint_32>(surface.height);
  image.format = PNG_FORMAT_RGB;
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
  png_image_free(&image);
  return ok != 0;
}

}  // namespace platform
