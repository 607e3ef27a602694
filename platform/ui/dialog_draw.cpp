// Drawing in the device's look for dialogs and their controls: faces, frames, buttons, labels.
#include "platform/ui/dialog_draw.h"

#include <algorithm>

#include "platform/internal/window_frame.h"
#include "platform/ui/look.h"
#include "platform/window.h"

namespace platform::ui::dialogs {

void FillColour(HDC hdc, const RECT& rect, COLORREF colour) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  HBRUSH brush = CreateSolidBrush(colour);
  if (brush == nullptr) return;
  FillRect(hdc, &rect, brush);
  DeleteObject(brush);
}

void FrameColour(HDC hdc, const RECT& r, COLORREF colour) {
  FillColour(hdc, RECT{r.left, r.top, r.right, r.top + 1}, colour);
  FillColour(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, colour);
  FillColour(hdc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, colour);
  FillColour(hdc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, colour);
}

void DrawButtonFace(HDC hdc, const RECT& r, bool pressed) {
  FillColour(hdc, r, kFace);
  FrameColour(hdc, r, kFrame);
  const RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  if (inner.right - inner.left < 2 || inner.bottom - inner.top < 2) return;
  const COLORREF topLeft = pressed ? kFaceShadow : kFaceLight;
  FillColour(hdc, RECT{inner.left, inner.top, inner.right - 1, inner.top + 1}, topLeft);
  FillColour(hdc, RECT{inner.left, inner.top + 1, inner.left + 1, inner.bottom - 1}, topLeft);
  if (!pressed) {
    FillColour(hdc, RECT{inner.left, inner.bottom - 1, inner.right, inner.bottom}, kFaceShadow);
    FillColour(hdc, RECT{inner.right - 1, inner.top, inner.right, inner.bottom - 1}, kFaceShadow);
  }
}

void DrawFocusDots(HDC hdc, const RECT& r) {
  if (r.right - r.left < 2 || r.bottom - r.top < 2) return;
  for (LONG x = r.left; x < r.right; x += 2) {
    SetPixel(hdc, x, r.top, kText);
    SetPixel(hdc, x, r.bottom - 1, kText);
  }
  for (LONG y = r.top; y < r.bottom; y += 2) {
    SetPixel(hdc, r.left, y, kText);
    SetPixel(hdc, r.right - 1, y, kText);
  }
}

void DrawLabel(HDC hdc, HFONT font, LPCWSTR text, const RECT& rect, UINT format, COLORREF colour) {
  if (text == nullptr || text[0] == 0) return;
  HGDIOBJ previous = font != nullptr ? SelectObject(hdc, font) : nullptr;
  const int previousMode = SetBkMode(hdc, TRANSPARENT);
  const COLORREF previousColour = SetTextColor(hdc, colour);
  RECT box = rect;
  DrawTextW(hdc, text, -1, &box, format);
  SetTextColor(hdc, previousColour);
  SetBkMode(hdc, previousMode);
  if (previous != nullptr) SelectObject(hdc, previous);
}

void PaintControlBorder(HWND hwnd) {
  const RECT frame = ClientOffsetFor(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)),
                                     static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
  if (frame.left == 0 && frame.top == 0 && frame.right == 0 && frame.bottom == 0) return;
  RECT screen{};
  GetWindowRect(hwnd, &screen);
  HDC hdc = GetWindowDC(hwnd);
  if (hdc == nullptr) return;
  FrameColour(hdc, RECT{0, 0, screen.right - screen.left, screen.bottom - screen.top}, kFrame);
  ReleaseDC(hwnd, hdc);
}

HFONT CreateUiFont(int pixels, bool bold, LPCWSTR face) {
  LOGFONTW logFont{};
  logFont.lfHeight = -pixels;  // negative: the height of the characters themselves
  logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  if (face != nullptr) {
    for (int i = 0; i < LF_FACESIZE - 1 && face[i] != 0; ++i) logFont.lfFaceName[i] = face[i];
  }
  return CreateFontIndirectW(&logFont);
}

SIZE MeasureLabel(HFONT font, LPCWSTR text, int maxWidth, bool prefixes) {
  SIZE size{0, 0};
  HDC hdc = CreateCompatibleDC(nullptr);
  if (hdc == nullptr) return size;
  HGDIOBJ previous = SelectObject(hdc, font);
  RECT box{0, 0, maxWidth > 0 ? maxWidth : 0, 0};
  UINT format = DT_CALCRECT | DT_LEFT | (prefixes ? 0u : DT_NOPREFIX);
  format |= maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE;
  if (text != nullptr && text[0] != 0) DrawTextW(hdc, text, -1, &box, format);
  size.cx = std::max<LONG>(0, box.right - box.left);
  size.cy = std::max<LONG>(0, box.bottom - box.top);
  if (previous != nullptr) SelectObject(hdc, previous);
  DeleteDC(hdc);
  return size;
}

}  // namespace platform::ui::dialogs
