// Programs in the browser: a page cannot start any; the web back end opens pages instead.
#include "platform/host/spawn.h"

namespace platform {

int SpawnDetached(const std::vector<std::string>&) { return -1; }

SpawnResult SpawnWatched(const std::vector<std::string>&, int) {
  return {SpawnOutcome::NotStarted, 0};
}

}  // namespace platform
