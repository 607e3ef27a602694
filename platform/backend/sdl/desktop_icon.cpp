// The desktop window's icon set: the embedded desktop icon decoded, and the program's own icon
// put in its place.
#include "platform/backend/sdl/desktop_icon.h"

#include <png.h>

#include <algorithm>

namespace platform {
namespace {

// Decodes PNG bytes into surfaces and builds the size-ordered list of pictures a window offers.
// DesktopIconPictures runs the decoder over the embedded files on its first call and keeps the
// result; WindowIconSet copies a list of pictures and puts the program's own in. A picture that
// cannot be decoded comes back empty, and the width test leaves it out.
constexpr png_uint_32 kLargestIconSide = 1024;

}  // namespace

Surface DecodeIconPng(const unsigned char* data, size_t size) {
  Surface picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, data, size) == 0) return picture;
  // The header already gives the size, so an oversized picture is turned away before memory is set
  // aside for its pixels.
  if (image.width == 0 || image.height == 0 || image.width > kLargestIconSide ||
      image.height > kLargestIconSide) {
    png_image_free(&image);
    return picture;
  }
  // BGRA bytes are 0xAARRGGBB words on a little-endian machine, and ARGB on a big-endian one.
  const uint32_t probe = 1;
  const bool littleEndian = *reinterpret_cast<const unsigned char*>(&probe) == 1;
  image.format = littleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  picture.Resize(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height), 0);
  // A row stride of 0 means rows packed without gaps, as the surface's pixels are laid out. A
  // failed read may leave some rows written, so a fresh empty surface is returned instead.
  if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return Surface{};
  }
  return picture;
}

const std::vector<Surface>& DesktopIconPictures() {
  static const std::vector<Surface>* pictures = [] {
    // Never deleted, so the returned reference stays valid until the process ends.
    auto* decoded = new std::vector<Surface>;
    for (size_t i = 0; i < kDesktopIconFileCount; ++i) {
      Surface picture = DecodeIconPng(kDesktopIconFiles[i].data, kDesktopIconFiles[i].size);
      if (picture.width > 0) decoded->push_back(std::move(picture));
    }
    std::sort(decoded->begin(), decoded->end(),
              [](const Surface& a, const Surface& b) { return a.width < b.width; });
    return decoded;
  }();
  return *pictures;
}

std::vector<Surface> WindowIconSet(const Surface& programIcon,
                                   const std::vector<Surface>& desktopIcons) {
  std::vector<Surface> set;
  const bool hasProgramIcon = programIcon.width > 0 && programIcon.height > 0;
  for (const Surface& picture : desktopIcons) {
    if (hasProgramIcon && picture.width == programIcon.width &&
        picture.height == programIcon.height) {
      continue;
    }
    set.push_back(picture);
  }
  if (hasProgramIcon) set.push_back(programIcon);
  std::stable_sort(set.begin(), set.end(), [](const Surface& a, const Surface& b) {
    // Compares areas, widened so that the product cannot overflow.
    return int64_t{a.width} * a.height < int64_t{b.width} * b.height;
  });
  return set;
}

}  // namespace platform
