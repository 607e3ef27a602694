// The console the program was started from (AttachConsole) and its control events
// (SetConsoleCtrlHandler).
#include "platform/win32/console.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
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

// Whether the standard handle `which` leads to a file, a pipe or a console.
bool LeadsSomewhere(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The system's handle under the C library's `stream`, for the standard handles.
HANDLE HandleOf(FILE* stream) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))); }

}  // namespace

bool WatchConsole(std::function<bool(ConsoleEvent)> onEvent) {
  Console& console = State();
  {
    std::lock_guard<std::mutex> guard(console.lock);
    console.onEvent = std::move(onEvent);
    if (console.closed == nullptr)
      console.closed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    else
      ResetEvent(console.closed);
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

void JoinStartersConsole() {
  const bool output = LeadsSomewhere(STD_OUTPUT_HANDLE);
  const bool errors = LeadsSomewhere(STD_ERROR_HANDLE);
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!output && std::freopen("CONOUT$", "w", stdout) != nullptr) {
    SetStdHandle(STD_OUTPUT_HANDLE, HandleOf(stdout));
  }
  if (!errors && std::freopen("CONOUT$", "w", stderr) != nullptr) {
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    SetStdHandle(STD_ERROR_HANDLE, HandleOf(stderr));
  }
}

}  // namespace platform::win32
