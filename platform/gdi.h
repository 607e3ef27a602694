// Drawing: device contexts, bitmaps, brushes, fonts, blits, transparent copies and text.
#pragma once

#include "platform/types.h"

// Device capabilities.
inline constexpr int BITSPIXEL = 12;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;

// Raster operations.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// DrawTextW formats.
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;

// ExtTextOutW options.
inline constexpr UINT ETO_OPAQUE = 0x0002;   // fill the rectangle with the background colour
inline constexpr UINT ETO_CLIPPED = 0x0004;  // cut the text at the rectangle

// Font weights.
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr int LF_FACESIZE = 32;

// GetObjectW kinds and stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int SYSTEM_FONT = 13;

// System colours for GetSysColor and GetSysColorBrush; the device also accepts them with
// SYS_COLOR_INDEX_FLAG set.
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
inline constexpr int COLOR_STATIC = 25;
inline constexpr int COLOR_STATICTEXT = 26;
inline constexpr int SYS_COLOR_INDEX_FLAG = 0x40000000;

struct LOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

struct TEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
};

// Device contexts.
HDC GetDC(HWND hwnd);                   // the client area of hwnd (NULL: the whole screen)
HDC GetWindowDC(HWND hwnd);             // the whole window, frame and caption included
int ReleaseDC(HWND hwnd, HDC hdc);      // 1 when released
int GetDeviceCaps(HDC hdc, int index);  // BITSPIXEL: the device's colour depth
HDC CreateCompatibleDC(HDC hdc);        // a memory DC holding a 1 by 1 bitmap
BOOL DeleteDC(HDC hdc);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);  // returns the object of that kind it replaces
BOOL DeleteObject(HGDIOBJ object);              // system and stock objects are left alone
int GetObjectW(HGDIOBJ object, int size, LPVOID out);  // BITMAP for a bitmap: bytes written
HGDIOBJ GetStockObject(int index);

// Bitmaps and brushes.
// 32 bits per pixel; what the new bitmap holds is undefined until it is drawn into.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH GetSysColorBrush(int index);  // a system brush; DeleteObject leaves it alone
COLORREF GetSysColor(int index);

// Pixels.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
// A whole picture onto a whole picture of its size (a paint's off-screen bitmap onto its
// window) is not copied: both hold the source's pixels until either is drawn on, which copies
// them first, so nothing drawn on one side reaches the other; the destination's old pixels go
// to the next new bitmap of their size (see CreateCompatibleBitmap).
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop);
// Copies the source rectangle (from an HDC or an HBITMAP) to the destination rectangle,
// scaling if the sizes differ; pixels of colour `transparent` leave the destination as it was.
BOOL TransparentImage(HDC dest, int x, int y, int width, int height, HANDLE src, int srcX, int srcY,
                      int srcWidth, int srcHeight, COLORREF transparent);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC hdc, int x, int y);  // CLR_INVALID outside the surface
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Text.
// NULL when no face can be found. The desktops take the face the host's fontconfig matches to
// lfFaceName, lfWeight and lfItalic; the browser carries DejaVu Sans and its bold alone, so
// there every face name is DejaVu Sans and an italic face is drawn upright.
HFONT CreateFontIndirectW(const LOGFONTW* logFont);
int SetBkMode(HDC hdc, int mode);                    // returns the previous mode
COLORREF SetTextColor(HDC hdc, COLORREF colour);     // returns the previous colour
COLORREF SetBkColor(HDC hdc, COLORREF colour);
// Draws or measures text in `rect`; returns the height of the text drawn. DT_CALCRECT only
// measures and widens or deepens `rect` to fit. Text is cut at the rectangle's edges.
int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format);
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const int* dx);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size);
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);
