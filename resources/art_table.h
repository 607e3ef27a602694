// The game's pictures as the build embeds them from resources/art: bitmaps by id and the icon.
#pragma once

#include <cstddef>

#include "platform/resources.h"

// Every resources/art/<id>.bmp, by id.
extern const ResourceBlob kArtBitmaps[];
extern const size_t kArtBitmapCount;
// resources/art/icon-105.bmp as icon 105.
extern const ResourceBlob kArtIcons[];
extern const size_t kArtIconCount;
