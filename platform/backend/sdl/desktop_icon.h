// The pictures the desktop window offers as its icon: the game's desktop icon at every size the
// art program draws, with the program's own icon in its place.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/internal/surface.h"

namespace platform {

// One embedded PNG picture of the desktop icon.
struct IconFile {
  const unsigned char* data;
  size_t size;
};

// The desktop icon's PNG files as the build embeds them (resources/icons/dravik-<size>.png).
extern const IconFile kDesktopIconFiles[];
extern const size_t kDesktopIconFileCount;

// A PNG file's picture as 0xAARRGGBB pixels; an empty surface when it cannot be read or is
// larger than 1024 pixels a side.
Surface DecodeIconPng(const unsigned char* data, size_t size);

// The desktop icon at each size it was drawn, smallest first, decoded once and kept for the run
// (the pictures that cannot be read left out).
const std::vector<Surface>& DesktopIconPictures();

// The icon set for a window whose program set `programIcon`: every picture of `desktopIcons`
// except one of the program icon's own size, which the program's picture takes (honoured as
// given, added when no desktop picture has its size); smallest first. An empty program icon
// changes nothing.
std::vector<Surface> WindowIconSet(const Surface& programIcon,
                                   const std::vector<Surface>& desktopIcons);

}  // namespace platform
