// SIGTERM, SIGINT and SIGHUP as the device's close request: the game's own orderly exit. On
// Windows the console's Ctrl+C, Ctrl+Break and close are the signals, and nothing is blocked.
#pragma once

namespace platform {

// Blocks SIGTERM, SIGINT and SIGHUP in the calling thread, so that every thread started from
// it afterwards has them blocked too and they wait for the watcher. Call before any thread
// starts (the platform's main does it first thing).
void BlockTerminationSignals();

// How long a close request may go unanswered before a further signal ends the program.
inline constexpr int kCloseGraceMilliseconds = 3000;

// Blocks the signals (as above) and starts the watcher thread, which turns each of them into
// an InputEvent CloseRequest. A signal that comes while an earlier request, made at least
// `graceMilliseconds` before, is still pending or being handled (a question box is up) takes
// the signal's default action instead, ending the program as a terminal's user expects. Does
// nothing when the watcher runs already.
void InstallSignalWatcher(int graceMilliseconds = kCloseGraceMilliseconds);

// Stops the watcher thread. The signals stay blocked: one that arrives later waits, pending.
void RemoveSignalWatcher();

}  // namespace platform
