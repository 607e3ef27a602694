// Signals in the browser: a page gets none. Its close request comes from the page itself
// when it is hidden or goes (the web back end delivers it).
#include "platform/host/signal_watcher.h"

namespace platform {

void BlockTerminationSignals() {}

void InstallSignalWatcher(int) {}

void RemoveSignalWatcher() {}

}  // namespace platform
