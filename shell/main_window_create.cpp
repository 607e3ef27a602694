// WM_CREATE: colours from the screen's depth, the command bar, the small icon, the bitmap set.
#include "platform/commctrl.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/game_text.h"
#include "shell/layout.h"
#include "shell/main_window.h"
#include "shell/painting.h"
#include "shell/tool_buttons.h"

namespace {

constexpr COLORREF kBoardGreen = 0x00007F00;  // red 0, green 127, blue 0
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kBlack = 0x00000000;
constexpr int kStandardPictureCount = 16;
constexpr int kButtonPictureCount = 4;
constexpr DWORD kAdornments = 11;  // help, OK and close (bit 8 set as well)
constexpr WPARAM kSmallIcon = 0;

}  // namespace

// Touches nothing of the record, which does not exist yet.
LRESULT OnCreate(HWND hwnd, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  HDC dc = GetDC(hwnd);
  const int bitsPerPixel = GetDeviceCaps(dc, BITSPIXEL);
  ReleaseDC(hwnd, dc);

  bool grey = false;
  if (bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24) {
    globals.hbrBackground = CreateSolidBrush(kBoardGreen);
    globals.textColour = kWhite;
  } else if (bitsPerPixel == 2 || bitsPerPixel == 4) {
    globals.hbrBackground = GetSysColorBrush(COLOR_BACKGROUND);
    globals.textColour = kBlack;
    grey = true;
  } else {
    globals.hbrBackground = GetSysColorBrush(SYS_COLOR_INDEX_FLAG | COLOR_STATIC);
    globals.textColour = kBlack;
  }
  // Small cells on a grey screen take the black-and-white shapes; large cells stay in colour.
  if (grey && globals.displayMode == DISPLAY_MODE_SMALL) globals.displayMode = DISPLAY_MODE_GREY;
  if (grey && globals.displayMode == DISPLAY_MODE_PORTRAIT) {
    globals.displayMode = DISPLAY_MODE_PORTRAIT_GREY;
  }

  globals.hwndCommandBar = CommandBar_Create(globals.hInstance, hwnd, 1);
  if (!CommandBar_InsertMenubar(globals.hwndCommandBar, globals.hInstance,
                                static_cast<WORD>(IDR_MENU), 0)) {
    WCHAR text[GAME_TEXT_LENGTH], caption[GAME_TEXT_LENGTH];
    MessageBoxW(hwnd, LoadGameText(IDS_NO_MENU_BAR, text), LoadGameText(IDS_ERROR, caption), MB_OK);
  }
  CommandBar_AddBitmap(globals.hwndCommandBar, HINST_COMMCTRL, IDB_STD_SMALL_COLOR,
                       kStandardPictureCount, 0, 0);
  CommandBar_AddBitmap(globals.hwndCommandBar, globals.hInstance, static_cast<int>(IDB_BUTTONS),
                       kButtonPictureCount, 0, 0);
  SendMessageW(globals.hwndCommandBar, TB_ADDBUTTONS, TOOL_BUTTON_COUNT,
               reinterpret_cast<LPARAM>(ToolButtons));
  CommandBar_AddAdornments(globals.hwndCommandBar, kAdornments, 0);

  HANDLE icon = LoadImageW(globals.hInstance, MAKEINTRESOURCEW(IDI_DRAVIK), IMAGE_ICON, 16, 16,
                           LR_DEFAULTCOLOR);
  SendMessageW(hwnd, WM_SETICON, kSmallIcon, reinterpret_cast<LPARAM>(icon));

  LoadBitmapSet();
  return 0;
}
