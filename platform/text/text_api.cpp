// The device's text calls: fonts, text colours and modes, DrawTextW, ExtTextOutW and measuring.
#include <algorithm>

#include "platform/core/utf.h"
#include "platform/gdi.h"
#include "platform/gdi/handles.h"
#include "platform/internal/gdi_objects.h"
#include "platform/internal/text_faces.h"

using platform::DeviceContext;
using platform::GdiFont;
using platform::GdiObject;
using platform::ToDC;
namespace pt = platform::text;

namespace {
// Positions far outside any picture are held here, so that sums stay within an int.
int Clamp(long long value) {
  return static_cast<int>(std::clamp<long long>(value, -(1LL << 30), 1LL << 30));
}
}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* logFont) {
  if (logFont == nullptr) return nullptr;
  pt::Face* face = pt::AcquireFace(*logFont);
  if (face == nullptr) return nullptr;  // the system has no font to offer
  auto* font = new GdiFont;
  font->logFont = *logFont;
  font->face = face;
  platform::gdi::AddObject(font);  // SelectObject and DeleteObject follow only live handles
  return reinterpret_cast<HFONT>(static_cast<HGDIOBJ>(static_cast<GdiObject*>(font)));
}

int SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = ToDC(hdc);
  if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = dc->bkMode;
  dc->bkMode = mode;
  return previous;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
  DeviceContext* dc = ToDC(hdc);
  if (dc == nullptr) return CLR_INVALID;
  COLORREF previous = dc->textColour;
  dc->textColour = colour & 0x00FFFFFFu;
  return previous;
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
  DeviceContext* dc = ToDC(hdc);
  if (dc == nullptr) return CLR_INVALID;
  COLORREF previous = dc->bkColour;
  dc->bkColour = colour & 0x00FFFFFFu;
  return previous;
}

int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format) {
  DeviceContext* dc = ToDC(hdc);
  if (dc == nullptr) return 0;
  return pt::DrawTextOn(*dc, text, count, rect, format);
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const int* dx) {
  DeviceContext* dc = ToDC(hdc);
  if (dc == nullptr) return FALSE;
  const int n = text == nullptr ? 0 : static_cast<int>(std::min<UINT>(count, INT32_MAX));
  if ((options & ETO_OPAQUE) != 0 && rect != nullptr) pt::FillBox(*dc, *rect, dc->bkColour);
  if (n == 0) return TRUE;
  pt::Face* face = pt::FaceForDC(*dc);
  if (face == nullptr) return FALSE;
  const RECT* cut = (options & ETO_CLIPPED) != 0 ? rect : nullptr;
  const int baseline = Clamp(static_cast<long long>(y) + pt::Ascent(face));
  long long width = 0;
  if (dx != nullptr) {
    for (int i = 0; i < n; ++i) width += dx[i];
  } else {
    width = pt::TextWidth(face, text, n);
  }
  if (dc->bkMode == OPAQUE && (options & ETO_OPAQUE) == 0) {
    pt::FillBox(
        *dc, RECT{x, y, Clamp(x + width), Clamp(static_cast<long long>(y) + pt::LineHeight(face))},
        dc->bkColour, cut);
  }
  if (dx == nullptr) {
    pt::DrawRun(*dc, face, x, baseline, text, n, dc->textColour, cut);
    return TRUE;
  }
  // Each character at its own given place; dx holds one advance per code unit.
  long long pen = x;
  for (int i = 0; i < n;) {
    int start = i;
    ++i;
    if (platform::IsHighSurrogate(text[start]) && i < n && platform::IsLowSurrogate(text[i])) ++i;
    pt::DrawRun(*dc, face, Clamp(pen), baseline, text + start, i - start, dc->textColour, cut);
    for (int j = start; j < i; ++j) pen += dx[j];
  }
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size) {
  DeviceContext* dc = ToDC(hdc);
  if (dc == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0)) return FALSE;
  pt::Face* face = pt::FaceForDC(*dc);
  if (face == nullptr) return FALSE;
  size->cx = pt::TextWidth(face, text, count);
  size->cy = pt::LineHeight(face);
  return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics) {
  DeviceContext* dc = ToDC(hdc);
  if (dc == nullptr) return FALSE;
  return pt::GetMetrics(pt::FaceForDC(*dc), metrics) ? TRUE : FALSE;
}
