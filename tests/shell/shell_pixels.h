// Reading pictures in the shell's tests: a bitmap's pixels, colour closeness and ink in a box.
#pragma once

#include <cstdlib>

#include "platform/gdi.h"
#include "platform/internal/surface.h"
#include "platform/resources.h"

namespace game_test {

// The pixel (x, y) of `bitmap` (CLR_INVALID outside it).
inline COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ kept = SelectObject(dc, bitmap);
  COLORREF colour = GetPixel(dc, x, y);
  SelectObject(dc, kept);
  DeleteDC(dc);
  return colour;
}

inline int Red(COLORREF c) { return static_cast<int>(c & 0xFF); }
inline int Green(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int Blue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

// Each channel within `tolerance` (screens of 16 bits and fewer keep fewer levels).
inline bool Near(COLORREF a, COLORREF b, int tolerance = 10) {
  return std::abs(Red(a) - Red(b)) <= tolerance && std::abs(Green(a) - Green(b)) <= tolerance &&
         std::abs(Blue(a) - Blue(b)) <= tolerance;
}

inline constexpr COLORREF kLightGrey = 0x00C0C0C0;
inline constexpr COLORREF kDarkGrey = 0x00808080;
inline constexpr COLORREF kBlack = 0x00000000;
inline constexpr COLORREF kWhite = 0x00FFFFFF;
inline constexpr COLORREF kBoardGreen = 0x00007F00;
inline constexpr COLORREF kPureGreen = 0x0000FF00;

}  // namespace game_test
