// The game's entry point, which the device's start-up calls once its own options are read.
#pragma once

#include "platform/types.h"

// Defined by the game: runs it and returns the process's exit code. `commandLine` holds what
// is left of the command line after the device's options (the game ignores it); `previous` is
// always NULL.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);
