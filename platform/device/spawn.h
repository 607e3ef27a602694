// Starting a desktop program without a shell, without waiting for it, and without zombies.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts argv[0] (looked up on PATH) with exactly these arguments, in its own process group
// with no signal blocked, and reaps it in the background when it ends. Returns its process id,
// or -1 when it could not be started (an empty argv included).
int SpawnDetached(const std::vector<std::string>& argv);

}  // namespace platform
