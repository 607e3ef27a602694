// Starting a desktop program without a shell, without waiting for it, and without zombies.
// Each host has its own (spawn_<host>.cpp).
#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts argv[0] (looked up on PATH) with exactly these arguments, in its own process group
// with no signal blocked, and reaps it in the background when it ends. On Windows, the
// shell's "open" of argv[0] with the rest as its parameters: a program is started, a document
// opened with the program chosen for it (0 when no new process shows for it). Returns its
// process id, or -1 when it could not be started (an empty argv included).
int SpawnDetached(const std::vector<std::string>& argv);

}  // namespace platform
