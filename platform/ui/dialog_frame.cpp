// A dialog's frame: the one-pixel border and the caption bar with its title, OK and close buttons.
#include <algorithm>
#include <cstdint>

#include "platform/internal/window_frame.h"
#include "platform/ui/dialog_draw.h"
#include "platform/ui/dialog_internal.h"
#include "platform/ui/look.h"

namespace platform::ui::dialogs {
namespace {

constexpr int kButtonMargin = 2;  // around the caption's buttons
constexpr int kTitleIndent = 4;

// The whole window, in its own pixels.
RECT WholeWindow(const DialogState& state) {
  RECT r{0, 0, 0, 0};
  GetWindowRect(state.hwnd, &r);
  return RECT{0, 0, r.right - r.left, r.bottom - r.top};
}

RECT CaptionBar(const DialogState& state) {
  const RECT w = WholeWindow(state);
  return RECT{state.frame.left, state.frame.top - kCaptionBarHeight, w.right - state.frame.right,
              state.frame.top};
}

// The caption button under a pen position given in client pixels.
CaptionButton HitButton(const DialogState& state, LPARAM lParam) {
  const int x = static_cast<short>(LOWORD(static_cast<uintptr_t>(lParam))) + state.frame.left;
  const int y = static_cast<short>(HIWORD(static_cast<uintptr_t>(lParam))) + state.frame.top;
  for (CaptionButton button : {CaptionButton::Ok, CaptionButton::Close}) {
    const RECT r = CaptionButtonRect(state, button);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return button;
  }
  return CaptionButton::None;
}

}  // namespace

DWORD SetUpFrame(DialogState& state, DWORD style, DWORD exStyle) {
  if ((style & DS_MODALFRAME) != 0) exStyle |= WS_EX_DLGMODALFRAME;
  state.frame = ClientOffsetFor(style, exStyle);
  state.hasCaption = (style & WS_CAPTION) == WS_CAPTION;
  return exStyle;
}

RECT CaptionButtonRect(const DialogState& state, CaptionButton button) {
  const RECT empty{0, 0, 0, 0};
  if (!state.hasCaption || button == CaptionButton::None) return empty;
  const RECT bar = CaptionBar(state);
  RECT r{bar.right - kButtonMargin - kCaptionButtonWidth, bar.top + kButtonMargin,
         bar.right - kButtonMargin, bar.bottom - kButtonMargin};
  if (button == CaptionButton::Close) return state.captionClose ? r : empty;
  if (!state.captionOk) return empty;
  if (state.captionClose) r.right = r.left - kButtonMargin;
  r.left = r.right - std::max(kCaptionButtonWidth, state.okWidth);
  return r;
}

void PaintDialogFrame(const DialogState& state) {
  if (state.frame.left == 0 && state.frame.top == 0) return;
  HDC hdc = GetWindowDC(state.hwnd);
  if (hdc == nullptr) return;
  const RECT w = WholeWindow(state);
  FrameColour(hdc, w, kFrame);
  if (state.hasCaption) {
    const RECT bar = CaptionBar(state);
    FillColour(hdc, bar, kCaption);
    LONG titleRight = bar.right - kTitleIndent;
    for (CaptionButton button : {CaptionButton::Ok, CaptionButton::Close}) {
      const RECT r = CaptionButtonRect(state, button);
      if (r.right <= r.left) continue;
      if (r.left - kTitleIndent < titleRight) titleRight = r.left - kTitleIndent;
      const bool pressed = state.tracking == button && state.trackingInside;
      DrawButtonFace(hdc, r, pressed);
      RECT label = r;
      if (pressed) label = RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
      DrawLabel(hdc, state.captionFont, button == CaptionButton::Ok ? u"OK" : u"\u00D7", label,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, kText);
    }
    // The title is cut before the buttons.
    const RECT title{bar.left + kTitleIndent, bar.top, titleRight, bar.bottom};
    DrawLabel(hdc, state.captionFont, state.caption.c_str(), title,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, kCaptionText);
  }
  ReleaseDC(state.hwnd, hdc);
}

bool HandleCaptionPen(DialogState& state, UINT message, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      const CaptionButton button = HitButton(state, lParam);
      if (button == CaptionButton::None) return false;
      state.tracking = button;
      state.trackingInside = true;
      SetCapture(state.hwnd);
      PaintDialogFrame(state);
      return true;
    }
    case WM_MOUSEMOVE: {
      if (state.tracking == CaptionButton::None) return false;
      const bool inside = HitButton(state, lParam) == state.tracking;
      if (inside != state.trackingInside) {
        state.trackingInside = inside;
        PaintDialogFrame(state);
      }
      return true;
    }
    case WM_LBUTTONUP: {
      const CaptionButton button = state.tracking;
      if (button == CaptionButton::None) return false;
      const bool act = HitButton(state, lParam) == button;
      state.tracking = CaptionButton::None;
      state.trackingInside = false;
      PaintDialogFrame(state);
      HWND hwnd = state.hwnd;
      ReleaseCapture();
      if (act) {
        // The caption's OK is the OK command, its close button the Cancel command.
        const int id = button == CaptionButton::Ok ? IDOK : IDCANCEL;
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
      }
      return true;
    }
    case WM_CAPTURECHANGED:
      if (state.tracking != CaptionButton::None) {
        state.tracking = CaptionButton::None;
        state.trackingInside = false;
        PaintDialogFrame(state);
      }
      return false;
    default:
      return false;
  }
}

}  // namespace platform::ui::dialogs
