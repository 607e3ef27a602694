// The window's class for the desktop, which SDL reads from the environment when its video starts.
#pragma once

#include <vector>

namespace platform {

// Sets, for the moment SDL's video starts, the variables from which the host's SDL takes the
// window's class (a player's own value wins). Returns the names it set. Each host has its own.
std::vector<const char*> SetWindowClassVariables(const char* applicationId);

// Removes the variables SetWindowClassVariables set, so the programs the game starts later do
// not inherit them.
void ClearWindowClassVariables(const std::vector<const char*>& names);

}  // namespace platform
