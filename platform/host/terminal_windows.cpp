// The terminal on Windows: dravik.exe is a windowed program, given no console by the system, so
// it joins the console of the program that started it, if that has one.
#include "platform/host/terminal.h"
#include "platform/win32/console.h"

namespace platform {

void JoinStartingTerminal() { win32::JoinStartersConsole(); }

}  // namespace platform
