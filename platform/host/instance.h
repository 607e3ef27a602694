// One game per user: an instance lock held for the life of the process, and a local socket on
// which a later start asks the running game to come to the front (on Windows: a named mutex
// and a named event).
#pragma once

#include <string>

#include "platform/types.h"

namespace platform::instance {

// Looks for a game of this user that runs with this main-window class. Returns a proxy window
// standing for it, or nullptr after taking the instance lock for this process (then a listener
// turns each raise request from a later start into an InputEvent RaiseRequest). When the lock
// cannot be set up at all (no private folder), returns nullptr and the game runs unguarded.
HWND FindOtherInstance(const std::u16string& className);

// Whether `hwnd` is a proxy returned by FindOtherInstance.
bool IsProxyWindow(HWND hwnd);

// Asks the game behind `proxy` to bring its window to the front. Retries for a moment while
// that game is still starting; never blocks for long. False when the request did not arrive.
bool RaiseOtherInstance(HWND proxy);

// Stops the listener, removes the socket and releases the lock (StopDevice calls it). Does
// nothing when this process holds no lock.
void ReleaseInstance();

}  // namespace platform::instance
