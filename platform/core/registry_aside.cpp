// A damaged hive kept aside: the first free name of .bad, .bad.1 ... and the warning saying so.
#include <cstdio>
#include <string>

#include "platform/core/registry_file.h"
#include "platform/registry.h"

namespace platform::registry {

LONG MoveDamagedHiveAside(const std::string& hive, const ParseError& error) {
  // Keep what is there for the player to look at or mend; the store starts over empty. The
  // first damaged file kept is never replaced by a later one: those go to .bad.1, .bad.2 ...,
  // and once every place is taken the last one is reused, so the game still starts. A link
  // stays: the file it names is kept aside beside it, and the next save writes through it.
  const std::string file = DamagedHiveFile(hive);
  std::string aside;
  HiveMove moved = HiveMove::Failed;
  for (int kept = 0; kept < kKeptDamagedHives; ++kept) {
    // Appended piece by piece: GCC 12 warns of an overlap (-Wrestrict) in "." + a temporary.
    aside = file + ".bad";
    if (kept > 0) aside.append(".").append(std::to_string(kept));
    moved = MoveHiveFile(file, aside, kept + 1 == kKeptDamagedHives);
    if (moved != HiveMove::Taken) break;
  }
  // Line 0: the fault is the whole file's (its size), not one line's.
  const std::string where =
      error.line == 0 ? error.reason : "line " + std::to_string(error.line) + ": " + error.reason;
  if (moved != HiveMove::Moved) {
    std::fprintf(stderr,
                 "registry: %s is damaged (%s) and cannot be moved aside; "
                 "it is left untouched\n",
                 file.c_str(), where.c_str());
    return ERROR_INVALID_DATA;
  }
  std::fprintf(stderr, "registry: %s is damaged (%s); moved to %s, starting empty\n", file.c_str(),
               where.c_str(), aside.c_str());
  return ERROR_SUCCESS;
}

}  // namespace platform::registry
