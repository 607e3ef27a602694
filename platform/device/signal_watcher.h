// SIGTERM, SIGINT and SIGHUP as the device's close request: the game's own orderly exit.
#pragma once

namespace platform {

// Blocks SIGTERM, SIGINT and SIGHUP in the calling thread, so that every thread started from
// it afterwards has them blocked too and they wait for the watcher. Call before any thread
// starts (the platform's main does it first thing).
void BlockTerminationSignals();

// Blocks the signals (as above) and starts the watcher thread, which turns each of them into
// an InputEvent CloseRequest. Does nothing when the watcher runs already.
void InstallSignalWatcher();

// Stops the watcher thread. The signals stay blocked: one that arrives later waits, pending.
void RemoveSignalWatcher();

}  // namespace platform
