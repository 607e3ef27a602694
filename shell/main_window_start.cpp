// The entry point: one game per device, the window class, the main window and the message loop.
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/resources.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/game_text.h"
#include "shell/layout.h"
#include "shell/main_window.h"

namespace {

constexpr int kScreenHeightOfSmallCells = 240;  // up to this height the cells are 20 pixels

// Small cells up to 240 pixels high, else large ones; an addition: a screen taller than it is
// wide (a phone held upright) has small cells with the score and logo under the board.
int32_t DisplayModeOfScreen(int width, int height) {
  if (height > width) return DISPLAY_MODE_PORTRAIT;
  return height <= kScreenHeightOfSmallCells ? DISPLAY_MODE_SMALL : DISPLAY_MODE_LARGE;
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand) {
  LoadStringW(instance, IDS_TITLE, globals.szTitle, 80);

  // Another game runs: bring it (and its pop-ups, the low bit) forward and touch nothing.
  HWND running = FindWindowW(globals.szTitle, nullptr);
  if (running != nullptr) {
    SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(running) | 0x01));
    return 0;
  }

  if (previous == nullptr && InitApplication(instance) != 0) return 1;
  int started = InitInstance(instance, commandLine, showCommand);
  if (started != 0) return started;

  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

int InitApplication(HINSTANCE instance) {
  WNDCLASSW windowClass{};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = MainWndProc;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_DRAVIK));
  windowClass.hCursor = nullptr;
  windowClass.hbrBackground = nullptr;  // OnPaint paints every pixel of the paint rectangle
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = globals.szTitle;
  return RegisterClassW(&windowClass) == 0 ? 1 : 0;
}

int InitInstance(HINSTANCE instance, LPWSTR /*commandLine*/, int showCommand) {
  globals.hInstance = instance;
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  globals.displayMode = DisplayModeOfScreen(width, height);

  globals.hwndMain = CreateWindowExW(0, globals.szTitle, globals.szTitle, WS_VISIBLE | WS_SYSMENU,
                                     0, 0, width, height, nullptr, nullptr, instance, nullptr);
  if (globals.hwndMain == nullptr || !IsWindow(globals.hwndMain)) return 16;

  // The record is never made without the card library, and no handler may run without the
  // record: the start ends here, the window goes without saving anything.
  globals.hCardLibrary = LoadLibraryW(u"windows\\pegcards.dll");
  if (globals.hCardLibrary == nullptr) {
    WCHAR text[GAME_TEXT_LENGTH];
    MessageBoxW(globals.hwndMain, LoadGameText(IDS_NO_CARD_LIBRARY, text), globals.szTitle, MB_OK);
    DestroyWindow(globals.hwndMain);
    return EXIT_NO_CARD_LIBRARY;
  }

  InitGameData(globals.hwndMain);
  if (globals.gameState == nullptr) {
    DestroyWindow(globals.hwndMain);
    return EXIT_NO_RECORD;
  }

  ShowWindow(globals.hwndMain, showCommand);
  UpdateWindow(globals.hwndMain);
  return 0;
}
