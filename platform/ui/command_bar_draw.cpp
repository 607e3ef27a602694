// Small drawing steps of the command bar and its menus: fills, edges, grooves, mnemonic text.
#include "platform/ui/command_bar_draw.h"

#include "platform/ui/look.h"

namespace platform::ui {

void FillSolid(HDC hdc, const RECT& rect, COLORREF colour) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(hdc, &rect, brush);
  DeleteObject(brush);
}

void FrameSolid(HDC hdc, const RECT& rect, COLORREF colour) {
  FillSolid(hdc, {rect.left, rect.top, rect.right, rect.top + 1}, colour);
  FillSolid(hdc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
  FillSolid(hdc, {rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
  FillSolid(hdc, {rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

void DrawEdge3d(HDC hdc, const RECT& rect, bool raised) {
  const COLORREF topLeft = raised ? kFaceLight : kFaceShadow;
  const COLORREF bottomRight = raised ? kFaceShadow : kFaceLight;
  FillSolid(hdc, {rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
  FillSolid(hdc, {rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
  FillSolid(hdc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
  FillSolid(hdc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}

void DrawVerticalGroove(HDC hdc, int x, int top, int bottom) {
  FillSolid(hdc, {x, top, x + 1, bottom}, kFaceShadow);
  FillSolid(hdc, {x + 1, top, x + 2, bottom}, kFaceLight);
}

void DrawHorizontalGroove(HDC hdc, int left, int right, int y) {
  FillSolid(hdc, {left, y, right, y + 1}, kFaceShadow);
  FillSolid(hdc, {left, y + 1, right, y + 2}, kFaceLight);
}

HFONT CreateUiFont(bool bold) {
  LOGFONTW logFont{};
  logFont.lfHeight = -kUiFontHeight;  // negative: the characters are this high
  logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  return CreateFontIndirectW(&logFont);
}

int TextWidth(HDC hdc, const std::u16string& text) {
  if (text.empty()) return 0;
  SIZE size{0, 0};
  if (!GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &size)) return 0;
  return size.cx;
}

void DrawMnemonicText(HDC hdc, const RECT& rect, const MnemonicText& text, COLORREF colour,
                      bool centre) {
  if (text.shown.empty()) return;
  TEXTMETRICW metrics{};
  GetTextMetricsW(hdc, &metrics);
  const int width = TextWidth(hdc, text.shown);
  int left = centre ? rect.left + (rect.right - rect.left - width) / 2 : rect.left;
  if (left < rect.left) left = rect.left;
  const int top = rect.top + (rect.bottom - rect.top - metrics.tmHeight) / 2;
  // The text is placed by hand (not with DT_VCENTER) so that the underline can be put under
  // the baseline of the very glyph it marks; it is cut at the caller's rectangle.
  RECT cut{left, top, rect.right, top + metrics.tmHeight};
  if (cut.top < rect.top) cut.top = rect.top;
  if (cut.bottom > rect.bottom) cut.bottom = rect.bottom;
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, colour);
  DrawTextW(hdc, text.shown.c_str(), static_cast<int>(text.shown.size()), &cut,
            DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  if (text.mnemonic < 0 || text.mnemonic >= static_cast<int>(text.shown.size())) return;
  const int before = TextWidth(hdc, text.shown.substr(0, static_cast<size_t>(text.mnemonic)));
  const int through = TextWidth(hdc, text.shown.substr(0, static_cast<size_t>(text.mnemonic) + 1));
  int underlineY = top + metrics.tmAscent + 1;
  if (underlineY >= top + metrics.tmHeight) underlineY = top + metrics.tmHeight - 1;
  RECT underline{left + before, underlineY, left + through, underlineY + 1};
  if (underline.right > rect.right) underline.right = rect.right;
  if (underline.bottom > rect.bottom) return;
  FillSolid(hdc, underline, colour);
}

}  // namespace platform::ui
