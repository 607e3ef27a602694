// The device's common controls: the command bar with its menu bar, picture buttons and adornments.
#pragma once

#include "platform/types.h"
#include "platform/window.h"

// The instance that stands for the common-controls library itself (its standard pictures).
#define HINST_COMMCTRL (reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(-1)))

// The standard bitmap of small colour pictures, and the pictures it holds in this order.
inline constexpr int IDB_STD_SMALL_COLOR = 0;
inline constexpr int STD_CUT = 0;
inline constexpr int STD_COPY = 1;
inline constexpr int STD_PASTE = 2;
inline constexpr int STD_UNDO = 3;
inline constexpr int STD_REDOW = 4;
inline constexpr int STD_DELETE = 5;
inline constexpr int STD_FILENEW = 6;
inline constexpr int STD_FILEOPEN = 7;
inline constexpr int STD_FILESAVE = 8;
inline constexpr int STD_PRINTPRE = 9;
inline constexpr int STD_PROPERTIES = 10;
inline constexpr int STD_HELP = 11;
inline constexpr int STD_FIND = 12;
inline constexpr int STD_REPLACE = 13;
inline constexpr int STD_PRINT = 14;

// Adornment flags of CommandBar_AddAdornments. The close button is always among them.
inline constexpr DWORD CMDBAR_HELP = 1;
inline constexpr DWORD CMDBAR_OK = 2;

// Button states and styles.
inline constexpr BYTE TBSTATE_ENABLED = 0x04;
inline constexpr BYTE TBSTYLE_BUTTON = 0x00;
inline constexpr BYTE TBSTYLE_SEP = 0x01;

// One button or separator of a command bar. A separator's iBitmap, when above 0, is its width.
struct TBBUTTON {
  int iBitmap;      // index of the picture among all added to the bar
  int idCommand;    // sent to the bar's parent in WM_COMMAND
  BYTE fsState;     // TBSTATE_* bits; a button without TBSTATE_ENABLED takes no taps
  BYTE fsStyle;     // TBSTYLE_BUTTON or TBSTYLE_SEP
  UINT_PTR dwData;  // the program's own value
  INT_PTR iString;  // not shown by the command bar
};
using LPTBBUTTON = TBBUTTON*;
using LPCTBBUTTON = const TBBUTTON*;

// Messages of the command bar: wParam the number of buttons, lParam a const TBBUTTON* array;
// the buttons are added after those already there. Returns TRUE, FALSE for a bad array.
inline constexpr UINT TB_ADDBUTTONS = WM_USER + 20;
// Returns the number of buttons and separators on the bar.
inline constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;

// Creates a command bar across the top of `parent` (its whole client width, 26 pixels high);
// `id` becomes the bar's child id. NULL when `parent` is not a window.
HWND CommandBar_Create(HINSTANCE instance, HWND parent, int id);
// Places the pop-up titles of menu `menuId` of `instance` before button `buttonPosition`;
// replaces a menu bar inserted before. FALSE (0) when the menu resource is missing.
BOOL CommandBar_InsertMenubar(HWND bar, HINSTANCE instance, WORD menuId, WORD buttonPosition);
// Adds `imageCount` pictures of `imageWidth` by `imageHeight` pixels (0: 16 by 16) cut side by
// side from bitmap `bitmapId` of `instance`; with HINST_COMMCTRL and IDB_STD_SMALL_COLOR the
// device's 15 standard pictures, whatever the count. Returns the index of the first picture
// added (indices count across every call on the bar), or -1 when there is no such bitmap.
int CommandBar_AddBitmap(HWND bar, HINSTANCE instance, int bitmapId, int imageCount, int imageWidth,
                         int imageHeight);
// Adds the buttons at the bar's right edge: "?" (CMDBAR_HELP, sends WM_HELP), "OK"
// (CMDBAR_OK, sends WM_COMMAND IDOK) and the close button (always, posts WM_CLOSE). Other
// flag bits are accepted and ignored. FALSE when `bar` is not a command bar.
BOOL CommandBar_AddAdornments(HWND bar, DWORD flags, DWORD reserved);
// The bar's height in pixels (26), or 0 when `bar` is not a command bar.
int CommandBar_Height(HWND bar);
// Shows or hides the bar; returns whether it was visible before.
BOOL CommandBar_Show(HWND bar, BOOL show);
// Whether the bar (and its parent) is visible.
BOOL CommandBar_IsVisible(HWND bar);
// Destroys the bar and everything it holds.
void CommandBar_Destroy(HWND bar);
