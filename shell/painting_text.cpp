// The score text and the title logo, the two layers above the board.
#include "platform/resources.h"
#include "platform/strings.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/painting.h"

namespace {
constexpr COLORREF kLogoTransparent = 0x00FFFFFF;  // white
}  // namespace

void DrawScore(HDC offscreen) {
  if (globals.gameState == nullptr) return;
  // The font stays selected until the off-screen context is deleted.
  if (globals.hFont != nullptr) SelectObject(offscreen, globals.hFont);
  SetBkMode(offscreen, TRANSPARENT);
  SetTextColor(offscreen, globals.textColour);
  WCHAR text[32];
  wsprintfW(text, u"Score : %i", globals.gameState->score);
  RECT box = globals.rcScore;
  DrawTextW(offscreen, text, -1, &box, DT_CENTER);
}

void DrawLogo(HDC offscreen, const RECT& paint) {
  const RECT& logo = globals.rcLogo;
  // Before the layout (the paint under the start's message boxes) the logo has no place yet:
  // taken at 0, 0 it would show in the corner under the command bar.
  if (logo.right <= logo.left || logo.bottom <= logo.top) return;
  // Rectangles that only touch along an edge count as meeting.
  if (paint.top > logo.bottom || paint.left > logo.right || paint.bottom < logo.top ||
      paint.right < logo.left) {
    return;
  }
  HBITMAP picture = LoadBitmapW(globals.hInstance, MAKEINTRESOURCEW(IDB_LOGO));
  if (picture == nullptr) return;
  BITMAP size{};
  GetObjectW(picture, sizeof size, &size);
  TransparentImage(offscreen, logo.left, logo.top, size.bmWidth, size.bmHeight, picture, 0, 0,
                   size.bmWidth, size.bmHeight, kLogoTransparent);
  DeleteObject(picture);
}
