// Starting a desktop program or opening a document on Windows, through the shell.
#include "platform/host/spawn.h"
#include "platform/win32/shell.h"

namespace platform {

// argv[0] is a program on PATH or a document; the shell starts the one and opens the other.
// Nothing waits for it and nothing is left to collect.
int SpawnDetached(const std::vector<std::string>& argv) { return win32::ShellOpen(argv); }

// The shell opens a document in a program already running as often as in a new one: there is
// no process whose first moment could be watched.
SpawnResult SpawnWatched(const std::vector<std::string>& argv, int) {
  if (SpawnDetached(argv) < 0) return {SpawnOutcome::NotStarted, 0};
  return {SpawnOutcome::Started, 0};
}

}  // namespace platform
