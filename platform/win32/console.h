// The console of a Windows program: its control events (Ctrl+C, Ctrl+Break, closing it), for
// the host files that cannot meet <windows.h>.
#pragma once

#include <functional>

namespace platform::win32 {

enum class ConsoleEvent { Interrupt, Close };

// From now on calls `onEvent` on the system's own thread for each control event of the
// console. For an Interrupt, `onEvent` returning false lets the system's default end the
// process. For a Close (the console closed, the user logging off, the system shutting down)
// the system ends the process as soon as the handler returns, so after `onEvent` it waits for
// StopWatchingConsole, which comes once the game has closed, or for the system's own limit.
// False when the handler could not be set.
bool WatchConsole(std::function<bool(ConsoleEvent)> onEvent);

// Removes the handler and lets a waiting Close go on.
void StopWatchingConsole();

// Hides the console window when it is the program's own, opened by Windows because it was
// started from the desktop rather than from a console; a console shared with the shell that
// started it stays.
void HideOwnConsole();

}  // namespace platform::win32
