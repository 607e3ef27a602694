// The terminal the program was started from, for what it prints before and while it runs.
#pragma once

namespace platform {

// Connects the program to the terminal it was started from, where the host does not do so by
// itself (a windowed Windows program joins its starter's console: its --help, --version and
// errors are printed there and its Ctrl+C comes to the game); called first thing in main.
void JoinStartingTerminal();

}  // namespace platform
