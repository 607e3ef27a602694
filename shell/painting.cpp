// WM_PAINT: the invalidated area composed off screen, layer by layer, then copied in one go.
#include "shell/painting.h"
#include "platform/commctrl.h"
#include "shell/app_globals.h"
#include "shell/board_keys.h"

LRESULT OnPaint(HWND hwnd, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  PAINTSTRUCT ps{};
  HDC hdc = BeginPaint(hwnd, &ps);
  GetClientRect(hwnd, &globals.rcClient);
  RECT paint = ps.rcPaint;
  // The bar covers the top of the client area; what is drawn under it is taken along.
  if (globals.hwndCommandBar != nullptr && IsWindowVisible(globals.hwndCommandBar)) {
    paint.top -= CommandBar_Height(globals.hwndCommandBar);
  }

  HDC offscreen = CreateCompatibleDC(hdc);
  HBITMAP picture = CreateCompatibleBitmap(hdc, globals.rcClient.right - globals.rcClient.left,
                                           globals.rcClient.bottom - globals.rcClient.top);
  HGDIOBJ keptBitmap = SelectObject(offscreen, picture);
  HGDIOBJ keptBrush = SelectObject(offscreen, globals.hbrBackground);

  const int width = paint.right - paint.left;
  const int height = paint.bottom - paint.top;
  PatBlt(offscreen, paint.left, paint.top, width, height, PATCOPY);
  // Without the record (a start that is being abandoned) only the background shows.
  if (globals.gameState != nullptr) {
    DrawBoard(offscreen, paint);
    DrawGrowOverlay(offscreen);
    DrawBoardCursor(offscreen);
    DrawScore(offscreen);
  }
  DrawLogo(offscreen, paint);
  BitBlt(hdc, paint.left, paint.top, width, height, offscreen, paint.left, paint.top, SRCCOPY);

  SelectObject(offscreen, keptBitmap);
  SelectObject(offscreen, keptBrush);
  DeleteDC(offscreen);
  DeleteObject(picture);
  EndPaint(hwnd, &ps);
  return 0;
}
