// A full repaint of a 640 by 480 board screen as the game paints it (background, 81 tiles and
// 81 pieces, a transparent overlay and a line of text, off screen first), plus composition.
#include <benchmark/benchmark.h>

#include "platform/backend/headless/headless.h"
#include "platform/gdi.h"
#include "platform/strings.h"
#include "platform/window.h"

namespace {

struct Art {
  HBITMAP tile = nullptr;
  HBITMAP pieces[7] = {};
  HBITMAP logo = nullptr;
  HBRUSH background = nullptr;
  HFONT font = nullptr;
};
Art art;

HBITMAP MakeBitmap(int width, int height, COLORREF fill, COLORREF spot) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(fill);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, brush);
  HBRUSH inner = CreateSolidBrush(spot);
  RECT middle{width / 4, height / 4, width * 3 / 4, height * 3 / 4};
  FillRect(dc, &middle, inner);
  SelectObject(dc, old);
  DeleteObject(brush);
  DeleteObject(inner);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

LRESULT BoardProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  HDC off = CreateCompatibleDC(hdc);
  HBITMAP offBitmap = CreateCompatibleBitmap(hdc, client.right, client.bottom);
  HGDIOBJ oldBitmap = SelectObject(off, offBitmap);
  HGDIOBJ oldBrush = SelectObject(off, art.background);
  const RECT& r = ps.rcPaint;
  PatBlt(off, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
  HDC source = CreateCompatibleDC(off);
  HGDIOBJ oldSource = SelectObject(source, art.tile);
  for (int row = 0; row < 9; ++row) {
    for (int column = 0; column < 9; ++column)
      BitBlt(off, 16 + column * 40, 48 + row * 40, 40, 40, source, 0, 0, SRCCOPY);
  }
  SelectObject(source, oldSource);
  // Each piece as the board draws it: its own picture selected, copied, and put back.
  for (int row = 0; row < 9; ++row) {
    for (int column = 0; column < 9; ++column) {
      HGDIOBJ previous = SelectObject(source, art.pieces[(row * 9 + column) % 7]);
      BitBlt(off, 17 + column * 40, 49 + row * 40, 38, 38, source, 0, 0, SRCCOPY);
      SelectObject(source, previous);
    }
  }
  DeleteDC(source);
  TransparentImage(off, 406, 48, 137, 48, art.logo, 0, 0, 137, 48, RGB(255, 255, 255));
  HGDIOBJ oldFont = SelectObject(off, art.font);
  SetBkMode(off, TRANSPARENT);
  SetTextColor(off, RGB(255, 255, 255));
  RECT score{406, 368, 506, 408};
  WCHAR text[32];
  wsprintfW(text, u"Score : %i", 1234);
  DrawTextW(off, text, -1, &score, DT_CENTER);
  BitBlt(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, off, r.left, r.top, SRCCOPY);
  SelectObject(off, oldFont);
  SelectObject(off, oldBrush);
  SelectObject(off, oldBitmap);
  DeleteObject(offBitmap);
  DeleteDC(off);
  EndPaint(hwnd, &ps);
  return 0;
}

void BM_FullRepaint(benchmark::State& state) {
  platform::HeadlessDevice device;
  art.tile = MakeBitmap(40, 40, RGB(192, 192, 192), RGB(160, 160, 160));
  for (int i = 0; i < 7; ++i) {
    art.pieces[i] = MakeBitmap(38, 38, RGB(192, 192, 192), RGB(200, static_cast<BYTE>(30 * i), 0));
  }
  art.logo = MakeBitmap(137, 48, RGB(255, 255, 255), RGB(0, 0, 128));
  art.background = CreateSolidBrush(RGB(0, 127, 0));
  LOGFONTW font{};
  font.lfHeight = 16;
  font.lfWeight = FW_BOLD;
  art.font = CreateFontIndirectW(&font);
  WNDCLASSW wc{};
  wc.lpfnWndProc = &BoardProc;
  wc.lpszClassName = u"Board";
  RegisterClassW(&wc);
  HWND board = CreateWindowExW(0, u"Board", u"Dravik", WS_VISIBLE | WS_SYSMENU, 0, 0, 640, 480,
                               nullptr, nullptr, nullptr, nullptr);
  device.PumpMessages();
  for (auto _ : state) {
    InvalidateRect(board, nullptr, FALSE);
    device.PumpMessages();  // the paint, then the composition and the presentation
  }
  const int presents = device.PresentCount();
  benchmark::DoNotOptimize(presents);
  DestroyWindow(board);
  DeleteObject(art.tile);
  for (HBITMAP piece : art.pieces) DeleteObject(piece);
  DeleteObject(art.logo);
  DeleteObject(art.background);
  DeleteObject(art.font);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
