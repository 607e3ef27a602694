// The score text and the title logo, the two layers above the board.
#include "platform/resources.h"
#include "platform/strings.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/layout.h"
#include "shell/painting.h"

namespace {

constexpr COLORREF kLogoTransparent = 0x00FFFFFF;  // white

// Whether `format` is a score's format as the painting needs it: one "%i", last, after a space
// (the two-line score breaks there), no other '%' and room for the longest number.
bool IsScoreFormat(const WCHAR* format) {
  const int length = lstrlenW(format);
  if (length < 3 || length > 20 || format[length - 3] != u' ' || format[length - 2] != u'%' ||
      format[length - 1] != u'i') {
    return false;
  }
  for (int i = 0; i < length - 2; ++i) {
    if (format[i] == u'%') return false;
  }
  return true;
}

// The score as it is shown, in the player's language.
void FormatScore(WCHAR (&text)[32], int32_t score) {
  WCHAR format[32];
  if (LoadStringW(globals.hInstance, IDS_SCORE_FORMAT, format, 32) == 0 || !IsScoreFormat(format)) {
    lstrcpyW(format, u"Score : %i");
  }
  wsprintfW(text, format, score);
}

// The width of `text` in the font selected into `dc`.
LONG TextWidth(HDC dc, const WCHAR* text) {
  SIZE size{};
  return GetTextExtentPoint32W(dc, text, lstrlenW(text), &size) ? size.cx : 0;
}

// The score too wide for its place under the board: "Score :" at the top of rcScore and the
// number under it, each line centred, within rcScoreInvalidate, which reaches that far down.
void DrawScoreOnTwoLines(HDC offscreen, WCHAR (&text)[32]) {
  WCHAR* number = text + lstrlenW(text);
  while (number > text && *(number - 1) != u' ') --number;
  SIZE line{};
  GetTextExtentPoint32W(offscreen, text, lstrlenW(text), &line);
  RECT box = globals.rcScore;
  box.top += line.cy;
  box.bottom = globals.rcScoreInvalidate.bottom;
  DrawTextW(offscreen, number, -1, &box, DT_CENTER);
  if (number > text) *(number - 1) = 0;  // "Score :"
  box = globals.rcScore;
  DrawTextW(offscreen, text, -1, &box, DT_CENTER);
}

}  // namespace

int32_t WidestScoreWidth() {
  HDC dc = GetDC(globals.hwndMain);
  if (dc == nullptr) return 0;
  HGDIOBJ kept = globals.hFont != nullptr ? SelectObject(dc, globals.hFont) : nullptr;
  // Digits may differ in width: the widest text is the longest value written with the widest.
  WCHAR text[32];
  FormatScore(text, -1);
  LONG widest = 0;
  for (WCHAR digit = u'0'; digit <= u'9'; ++digit) {
    const WCHAR one[2] = {digit, 0};
    widest = TextWidth(dc, one) > widest ? TextWidth(dc, one) : widest;
  }
  text[lstrlenW(text) - 1] = 0;                          // "Score : -"
  const LONG width = TextWidth(dc, text) + 10 * widest;  // INT32_MIN has ten digits
  if (kept != nullptr) SelectObject(dc, kept);
  ReleaseDC(globals.hwndMain, dc);
  return static_cast<int32_t>(width);
}

void DrawScore(HDC offscreen) {
  if (globals.gameState == nullptr) return;
  // The font stays selected until the off-screen context is deleted.
  if (globals.hFont != nullptr) SelectObject(offscreen, globals.hFont);
  SetBkMode(offscreen, TRANSPARENT);
  SetTextColor(offscreen, globals.textColour);
  WCHAR text[32];
  FormatScore(text, globals.gameState->score);
  RECT box = globals.rcScore;
  const LONG width = TextWidth(offscreen, text);
  if (width > box.right - box.left) {
    // Under the board the screen's edge is near: the number takes a line of its own.
    if (LayoutOfMode(globals.displayMode).scorePlace == ScorePlace::BelowBoard) {
      DrawScoreOnTwoLines(offscreen, text);
      return;
    }
    // A text wider than the rectangle (five digits and more) grows it to the right, into the
    // empty background, rather than being cut at both edges; rcScoreInvalidate reaches as far.
    box.right = box.left + width;
  }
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
