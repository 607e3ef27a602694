// The turn controller: taps, the move and grow animations, and the resolution of each move.
#include "engine/turn_controller.h"

// Filled in with the turn controller; until then the platform's defaults.
LRESULT OnLButtonDown(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}
LRESULT OnTimer(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}
