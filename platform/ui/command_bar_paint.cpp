// Painting the command bar: titles, picture buttons, separators and the adornments, off screen
// first.
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_draw.h"
#include "platform/ui/look.h"

namespace platform::ui {
namespace {

constexpr int kPictureSide = 16;

void PaintTitles(HDC hdc, const CommandBarState& state, const BarLayout& layout) {
  if (state.font != nullptr) SelectObject(hdc, state.font);
  for (size_t i = 0; i < layout.titles.size(); ++i) {
    const bool hot = static_cast<int>(i) == state.hotTitle;
    if (hot) FillSolid(hdc, layout.titles[i], kHighlight);
    DrawMnemonicText(hdc, layout.titles[i], state.menu[i].title, hot ? kHighlightText : kText,
                     true);
  }
}

// A disabled button's picture is half covered by the face colour, one pixel in two.
void VeilPicture(HDC hdc, int x, int y) {
  for (int dy = 0; dy < kPictureSide; ++dy) {
    for (int dx = (dy & 1); dx < kPictureSide; dx += 2) SetPixel(hdc, x + dx, y + dy, kFace);
  }
}

void PaintButton(HDC hdc, const CommandBarState& state, const BarItem& item, const RECT& rect,
                 bool pressed) {
  if (item.kind == BarItemKind::Separator) {
    const int middle = rect.left + (rect.right - rect.left) / 2 - 1;
    DrawVerticalGroove(hdc, middle, rect.top + 1, rect.bottom - 1);
    return;
  }
  if (pressed) DrawEdge3d(hdc, rect, false);
  int x = rect.left + (rect.right - rect.left - kPictureSide) / 2;
  int y = rect.top + (rect.bottom - rect.top - kPictureSide) / 2;
  if (pressed) {
    ++x;
    ++y;
  }
  DrawBarImage(hdc, state, item.button.iBitmap, x, y);
  if ((item.button.fsState & TBSTATE_ENABLED) == 0) VeilPicture(hdc, x, y);
}

// The close button's cross: two diagonals two pixels thick.
void PaintCross(HDC hdc, const RECT& rect, int shift) {
  const int size = 8;
  const int left = rect.left + (rect.right - rect.left - size) / 2 + shift;
  const int top = rect.top + (rect.bottom - rect.top - size) / 2 + shift;
  for (int i = 0; i < size; ++i) {
    for (int t = 0; t < 2; ++t) {
      SetPixel(hdc, left + i + t, top + i, kText);
      SetPixel(hdc, left + size - 1 - i + t, top + i, kText);
    }
  }
}

void PaintAdornment(HDC hdc, const CommandBarState& state, Adornment adornment, RECT rect,
                    bool pressed) {
  FrameSolid(hdc, rect, kFrame);
  const RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  DrawEdge3d(hdc, inner, !pressed);
  const int shift = pressed ? 1 : 0;
  if (adornment == Adornment::Close) {
    PaintCross(hdc, inner, shift);
    return;
  }
  if (state.boldFont != nullptr) SelectObject(hdc, state.boldFont);
  MnemonicText label;
  label.shown = adornment == Adornment::Help ? u"?" : u"OK";
  const RECT textRect{inner.left + shift, inner.top + shift, inner.right + shift,
                      inner.bottom + shift};
  DrawMnemonicText(hdc, textRect, label, kText, true);
}

}  // namespace

void PaintBar(HWND bar, CommandBarState& state) {
  PAINTSTRUCT paint{};
  HDC target = BeginPaint(bar, &paint);
  if (target == nullptr) return;
  RECT client{0, 0, 0, 0};
  GetClientRect(bar, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  HDC hdc = CreateCompatibleDC(target);
  HBITMAP picture = CreateCompatibleBitmap(target, width, height);
  HGDIOBJ oldBitmap = SelectObject(hdc, picture);
  HGDIOBJ oldFont = state.font != nullptr ? SelectObject(hdc, state.font) : nullptr;

  FillSolid(hdc, client, kFace);
  FillSolid(hdc, {0, 0, width, 1}, kFaceLight);
  FillSolid(hdc, {0, height - 1, width, height}, kFaceShadow);

  const BarLayout layout = ComputeLayout(state);
  PaintTitles(hdc, state, layout);
  for (size_t i = 0; i < state.items.size(); ++i) {
    if (state.items[i].kind == BarItemKind::MenuBar) continue;
    const bool pressed = state.pressed.kind == BarHit::Button &&
                         state.pressed.index == static_cast<int>(i) && state.pressedInside;
    PaintButton(hdc, state, state.items[i], layout.items[i], pressed);
  }
  if (!layout.adornments.empty()) {
    // Entries that run under the adornments are covered by them.
    const int coverLeft = layout.adornments.front().left - layout.margin;
    FillSolid(hdc, {coverLeft, 1, width, height - 1}, kFace);
    for (size_t i = 0; i < layout.adornments.size(); ++i) {
      const bool pressed = state.pressed.kind == BarHit::Adornment &&
                           state.pressed.index == static_cast<int>(i) && state.pressedInside;
      PaintAdornment(hdc, state, state.adornments[i], layout.adornments[i], pressed);
    }
  }

  BitBlt(target, 0, 0, width, height, hdc, 0, 0, SRCCOPY);
  if (oldFont != nullptr) SelectObject(hdc, oldFont);
  SelectObject(hdc, oldBitmap);
  DeleteObject(picture);
  DeleteDC(hdc);
  EndPaint(bar, &paint);
}

}  // namespace platform::ui
