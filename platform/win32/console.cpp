// Console control events through SetConsoleCtrlHandler.
#include "platform/win32/console.h"

#include <windows.h>

#include <mutex>

namespace platform::win32 {
namespace {

struct Console {
  std::mutex lock;
  std::function<bool(ConsoleEvent)> onEvent;
  HANDLE closed = nullptr;  // manual-reset: set by StopWatchingConsole
};

Console& State() {
  static Console console;
  return console;
}

BOOL WINAPI Handler(DWORD type) {
  Console& console = State();
  std::function<bool(ConsoleEvent)> onEvent;
  HANDLE closed = nullptr;
  {
    std::lock_guard<std::mutex> guard(console.lock);
    onEvent = console.onEvent;
    closed = console.closed;
  }
  if (!onEvent) return FALSE;
  switch (type) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      return onEvent(ConsoleEvent::Interrupt) ? TRUE : FALSE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      if (onEvent(ConsoleEvent::Close) && closed != nullptr) {
        WaitForSingleObject(closed, INFINITE);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

bool WatchConsole(std::function<bool(ConsoleEvent)> onEvent) {
  Console& console = State();
  {
    std::lock_guard<std::mutex> guard(console.lock);
    console.onEvent = std::move(onEvent);
    if (console.closed == nullptr) console.closed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    else ResetEvent(console.closed);
  }
  return SetConsoleCtrlHandler(Handler, TRUE) != 0;
}

void StopWatchingConsole() {
  Console& console = State();
  SetConsoleCtrlHandler(Handler, FALSE);
  std::lock_guard<std::mutex> guard(console.lock);
  console.onEvent = nullptr;
  if (console.closed != nullptr) SetEvent(console.closed);
}

void HideOwnConsole() {
  DWORD processes[2];
  HWND window = GetConsoleWindow();
  if (window != nullptr && GetConsoleProcessList(processes, 2) == 1) ShowWindow(window, SW_HIDE);
}

}  // namespace platform::win32
