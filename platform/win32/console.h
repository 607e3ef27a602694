// The console of a Windows program: the one it was started from, and its control events
// (Ctrl+C, Ctrl+Break, closing it), for the host files that cannot meet <windows.h>.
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

// Joins the console of the program that started this one (a windowed program gets none of its
// own), so that its control events come here, and sends standard output and error there when
// they lead nowhere; ones led to a file or a pipe stay. Nothing when the starter has no console
// (Explorer, the Start menu) or this program has one already.
void JoinStartersConsole();

}  // namespace platform::win32
