// The part of a new frame to upload: the rows the window manager found changed.
#include "platform/backend/sdl/frame_upload.h"

namespace platform {

RECT UploadArea(const Surface& screen, const RECT& changed, bool first) {
  const RECT whole{0, 0, screen.width, screen.height};
  if (first) return whole;
  const RECT area = IntersectRects(changed, whole);
  return IsRectEmptyish(area) ? RECT{0, 0, 0, 0} : area;
}

}  // namespace platform
