// Dialogs from templates: checking the template, its font and dialog units, creating the controls.
#include <algorithm>
#include <cstdint>

#include "platform/internal/window_tree.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_draw.h"
#include "platform/ui/dialog_internal.h"
#include "platform/ui/look.h"

namespace platform::ui::dialogs {
namespace {

// A template's item count is a 16-bit word on the device.
constexpr size_t kMaxItems = 0xFFFF;

// value * numerator / denominator, rounded half away from zero (the desktop's MulDiv).
int MulDiv(int value, int numerator, int denominator) {
  const int64_t product = static_cast<int64_t>(value) * numerator;
  const int64_t half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : -((-product + half) / denominator));
}

bool TemplateIsValid(const DialogTemplate* t) {
  if (t == nullptr || t->cx <= 0 || t->cy <= 0) return false;
  if (t->itemCount > kMaxItems || (t->itemCount > 0 && t->items == nullptr)) return false;
  if ((t->style & DS_SETFONT) != 0 && (t->fontFace == nullptr || t->fontPoints == 0)) return false;
  for (size_t i = 0; i < t->itemCount; ++i) {
    const DialogItemTemplate& item = t->items[i];
    if (item.windowClass == nullptr || item.cx < 0 || item.cy < 0) return false;
  }
  return true;
}

// The template's font: its face at its points on the device's 96 dots an inch, or the
// device's own dialog font without DS_SETFONT. NULL when no such font can be made.
HFONT CreateTemplateFont(const DialogTemplate& t) {
  if ((t.style & DS_SETFONT) == 0) return CreateUiFont(kUiFontHeight, false);
  const int pixels = (static_cast<int>(t.fontPoints) * 96 + 36) / 72;
  return CreateUiFont(pixels, false, t.fontFace);
}

// The dialog base units of `font` as the desktop computes them: the average width of the 52
// letters, and the height of a line. One dialog unit is a quarter / an eighth of them.
SIZE BaseUnits(HFONT font) {
  SIZE units{0, 0};
  HDC hdc = CreateCompatibleDC(nullptr);
  if (hdc == nullptr) return units;
  HGDIOBJ previous = SelectObject(hdc, font);
  static constexpr char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent{0, 0};
  TEXTMETRICW metrics{};
  if (GetTextExtentPoint32W(hdc, kLetters, 52, &extent) && GetTextMetricsW(hdc, &metrics)) {
    units.cx = (extent.cx / 26 + 1) / 2;
    units.cy = metrics.tmHeight;
  }
  if (previous != nullptr) SelectObject(hdc, previous);
  DeleteDC(hdc);
  return units;
}

// Where the dialog goes on the screen: centred for DS_CENTER, else at its template position
// from the owner's client area; always kept on the screen as far as it fits.
POINT Placement(const DialogTemplate& t, HWND owner, SIZE base, int width, int height) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  POINT at{0, 0};
  if ((t.style & DS_CENTER) != 0) {
    at = POINT{(screenWidth - width) / 2, (screenHeight - height) / 2};
  } else {
    if (owner != nullptr) ClientToScreen(owner, &at);
    at.x += MulDiv(t.x, base.cx, 4);
    at.y += MulDiv(t.y, base.cy, 8);
  }
  at.x = std::max(0, std::min<int>(at.x, screenWidth - width));
  at.y = std::max(0, std::min<int>(at.y, screenHeight - height));
  return at;
}

bool CreateItem(DialogState& state, const DialogItemTemplate& item, SIZE base, SIZE limit,
                SIZE client) {
  const RECT rect{MulDiv(item.x, base.cx, 4), MulDiv(item.y, base.cy, 8), 0, 0};
  // No control is larger than its dialog: what lies outside could never be seen anyway.
  const int width = std::min<int>(MulDiv(item.cx, base.cx, 4), limit.cx);
  const int height = std::min<int>(MulDiv(item.cy, base.cy, 8), limit.cy);
  RECT box{rect.left, rect.top, rect.left + width, rect.top + height};
  // A dialog cut to the screen cuts the controls that ran past its edge at the edge, so their
  // text wraps and centres within what shows.
  if (box.right > client.cx && box.left < client.cx) box.right = client.cx;
  if (box.bottom > client.cy && box.top < client.cy) box.bottom = client.cy;
  LPCWSTR className = StandardClassName(item.windowClass);
  const bool icon = className == kStaticClass && (item.style & SS_TYPEMASK) == SS_ICON;
  // An icon's text names the icon resource, often by number: it is no text.
  LPCWSTR text = icon || (item.text != nullptr && IS_INTRESOURCE(item.text)) ? u"" : item.text;
  HWND control =
      CreateDialogControl(state, className, item.id, text, item.style, item.exStyle, box);
  if (control == nullptr) return false;
  if (icon && item.text != nullptr) {
    if (HICON picture = LoadIconW(state.instance, item.text)) {
      SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(picture), 0);
    }
  }
  return true;
}

}  // namespace
}  // namespace platform::ui::dialogs

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC procedure, LPARAM initParam) {
  namespace d = platform::ui::dialogs;
  if (!d::TemplateIsValid(dialogTemplate)) return -1;
  if (owner != nullptr && !IsWindow(owner)) return -1;
  owner = platform::TopLevelOf(owner);
  const DialogTemplate& t = *dialogTemplate;
  d::RegisterDialogClasses();

  d::DialogState state;
  state.instance = instance;
  state.font = d::CreateTemplateFont(t);
  state.captionFont = d::CreateUiFont(platform::ui::kUiFontHeight, true);
  if (state.font == nullptr || state.captionFont == nullptr) return -1;
  const SIZE base = d::BaseUnits(state.font);
  if (base.cx <= 0 || base.cy <= 0) return -1;
  state.caption = t.caption != nullptr ? t.caption : u"";
  const DWORD exStyle = d::SetUpFrame(state, t.style, t.exStyle);
  state.captionOk = state.hasCaption && (t.exStyle & WS_EX_CAPTIONOKBTN) != 0;
  state.captionClose = state.hasCaption && (t.style & WS_SYSMENU) != 0;

  // A dialog never outgrows the screen.
  const RECT& frame = state.frame;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const int width =
      std::min<int>(d::MulDiv(t.cx, base.cx, 4) + frame.left + frame.right, screenWidth);
  const int height =
      std::min<int>(d::MulDiv(t.cy, base.cy, 8) + frame.top + frame.bottom, screenHeight);
  const POINT at = d::Placement(t, owner, base, width, height);
  // The client area the screen leaves: the template's own, or less when it was cut.
  const SIZE client{std::min<int>(d::MulDiv(t.cx, base.cx, 4), width - frame.left - frame.right),
                    std::min<int>(d::MulDiv(t.cy, base.cy, 8), height - frame.top - frame.bottom)};
  d::DialogWindowPlan plan;
  plan.style = t.style;
  plan.exStyle = exStyle;
  plan.window = RECT{at.x, at.y, at.x + width, at.y + height};
  plan.owner = owner;
  if (!d::CreateDialogWindow(state, plan)) return -1;
  for (size_t i = 0; i < t.itemCount; ++i) {
    if (!d::CreateItem(state, t.items[i], base, SIZE{width, height}, client)) {
      DestroyWindow(state.hwnd);
      return -1;
    }
  }
  state.procedure = procedure;
  return d::RunModalDialog(state, owner, initParam);
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC procedure,
                        LPARAM initParam) {
  HRSRC resource = FindResourceW(instance, name, RT_DIALOG);
  HGLOBAL loaded = resource != nullptr ? LoadResource(instance, resource) : nullptr;
  const auto* dialogTemplate =
      static_cast<const DialogTemplate*>(loaded != nullptr ? LockResource(loaded) : nullptr);
  if (dialogTemplate == nullptr) return -1;
  return DialogBoxIndirectParamW(instance, dialogTemplate, owner, procedure, initParam);
}
