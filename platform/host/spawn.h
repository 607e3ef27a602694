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

// How a program started by SpawnWatched fared in its first moment.
enum class SpawnOutcome {
  NotStarted,    // it could not be started at all
  FailedAtOnce,  // it ended within the moment with a status other than 0, or by a signal
  Started,       // it still runs, or ended well within the moment
};
struct SpawnResult {
  SpawnOutcome outcome = SpawnOutcome::NotStarted;
  int status = 0;  // FailedAtOnce: the exit status, or 128 + the signal that ended it
};

// Starts argv as SpawnDetached does and waits at most `milliseconds` for it to end: a desktop
// viewer that refuses to run (a browser started as root) exits with an error at once. A
// program still running then is left to run and reaped in the background. On Windows, where
// the shell hands a document over and nothing waits for it, Started or NotStarted only.
SpawnResult SpawnWatched(const std::vector<std::string>& argv, int milliseconds);

}  // namespace platform
