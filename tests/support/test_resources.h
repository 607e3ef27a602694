// The test module: a few strings, pictures, icons, a menu and a dialog template for device tests.
#pragma once

#include "platform/resources.h"

namespace test_resources {

// Strings.
inline constexpr UINT IDS_TITLE = 200;     // u"Dravik"
inline constexpr UINT IDS_VERSION = 111;   // u"Version 1.00"
inline constexpr UINT IDS_LONG = 300;      // u"The quick brown fox jumps over the lazy dog"
inline constexpr UINT IDS_ACCENTED = 301;  // u"Café Ærø"
inline constexpr UINT IDS_EMPTY = 302;     // u""

// Bitmaps.
inline constexpr UINT IDB_PICTURE24 = 1;  // picture_24.bmp: 5 by 3, 24 bits, Picture24Pixel
inline constexpr UINT IDB_PICTURE8 = 2;   // picture_8.bmp: 6 by 4, 8 bits, Picture8Pixel
inline constexpr UINT IDB_BROKEN = 3;     // broken.bmp: a picture cut short, never loads

// Icons.
inline constexpr UINT IDI_ICON32 = 105;  // icon_32.bmp: 16 by 16, Icon32Pixel
inline constexpr UINT IDI_ICON24 = 106;  // icon_24.bmp: 16 by 16, Icon24Pixel

// The menu and its commands.
inline constexpr UINT IDM_MENU = 101;
inline constexpr UINT IDM_NEW = 107;
inline constexpr UINT IDM_OPTIONS = 109;
inline constexpr UINT IDM_EXIT = 108;
inline constexpr UINT IDM_ABOUT = 110;

// The dialog and its controls.
inline constexpr UINT IDD_ABOUT = 105;
inline constexpr int IDC_VERSION = 1001;
inline constexpr int IDC_NAME = 1002;
inline constexpr int IDC_SOUND = 1003;

// The colour of pixel (x, y), row 0 at the top, of picture_24.bmp.
constexpr COLORREF Picture24Pixel(int x, int y) {
  return RGB(static_cast<BYTE>(50 * x + 5), static_cast<BYTE>(100 * y + 7),
             static_cast<BYTE>(255 - 30 * x - 40 * y));
}
// The colour of pixel (x, y) of picture_8.bmp: palette red, green, blue, white.
constexpr COLORREF Picture8Pixel(int x, int y) {
  constexpr COLORREF palette[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                   RGB(255, 255, 255)};
  return palette[(x + 2 * y) % 4];
}
// Pixel (x, y) of icon_32.bmp as 0xAARRGGBB: blue, opaque left of x = 8, half transparent
// to x = 12, fully transparent beyond.
constexpr uint32_t Icon32Pixel(int x, int /*y*/) {
  return (x < 8 ? 0xFF000000u : (x < 12 ? 0x80000000u : 0u)) | 0x0000FFu;
}
// Pixel (x, y) of icon_24.bmp as a colour: red inside 4..11 on both axes, magenta (the
// transparent colour of icons without alpha) around it.
constexpr COLORREF Icon24Pixel(int x, int y) {
  return (x >= 4 && x < 12 && y >= 4 && y < 12) ? RGB(255, 0, 0) : RGB(255, 0, 255);
}

// The test module's table.
const ResourceTable& Table();
// Registers Table() for the program's own module (GetModuleHandleW(NULL)) and returns it.
HINSTANCE Register();

}  // namespace test_resources
