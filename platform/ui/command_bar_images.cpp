// The command bar's pictures: the standard set and the program's bitmaps, cut into numbered images.
#include "platform/commctrl.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/ui/command_bar.h"

namespace platform::ui {

void DrawBarImage(HDC hdc, const CommandBarState& state, int index, int x, int y) {
  if (index < 0 || index >= static_cast<int>(state.images.size())) return;
  const BarImage& image = state.images[static_cast<size_t>(index)];
  TransparentImage(hdc, x, y, image.width, image.height, image.bitmap, image.x, 0, image.width,
                   image.height, kImageKey);
}

}  // namespace platform::ui

int CommandBar_AddBitmap(HWND bar, HINSTANCE instance, int bitmapId, int imageCount, int imageWidth,
                         int imageHeight) {
  using platform::ui::BarImage;
  platform::ui::CommandBarState* state = platform::ui::BarState(bar);
  if (state == nullptr) return -1;
  const int width = imageWidth > 0 ? imageWidth : 16;
  const int height = imageHeight > 0 ? imageHeight : 16;
  HBITMAP bitmap = nullptr;
  int count = imageCount;
  int pictureWidth = width;
  int pictureHeight = height;
  if (instance == HINST_COMMCTRL) {
    if (bitmapId != IDB_STD_SMALL_COLOR) return -1;
    // The standard set always holds its 15 pictures of 16 by 16, whatever number the caller
    // gives (the game passes 16): the program's own pictures then start at index 15.
    bitmap = platform::ui::CreateStandardImages();
    count = platform::ui::kStandardImageCount;
    pictureWidth = 16;
    pictureHeight = 16;
  } else {
    bitmap = LoadBitmapW(instance, MAKEINTRESOURCEW(static_cast<uintptr_t>(bitmapId)));
    if (bitmap != nullptr && count <= 0) {
      // No count given: as many whole pictures as the bitmap holds side by side.
      BITMAP info{};
      if (GetObjectW(bitmap, sizeof(info), &info) != 0) count = info.bmWidth / width;
    }
  }
  if (bitmap == nullptr) return -1;
  state->ownedBitmaps.push_back(bitmap);
  const int first = static_cast<int>(state->images.size());
  // Pictures past the bitmap's right edge keep their indices and show nothing, so that the
  // indices of later bitmaps do not depend on this one's size.
  for (int i = 0; i < count; ++i) {
    state->images.push_back(BarImage{bitmap, i * pictureWidth, pictureWidth, pictureHeight});
  }
  InvalidateRect(bar, nullptr, FALSE);
  return first;
}
