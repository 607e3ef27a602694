// The help page's files in the browser: the device's files are in the page's memory, where the
// help is copied as HTML with its pictures as on the desktop; the site serves the same copy
// (made by the build from the same data folder) for the browser to show. The files themselves:
// help_files_posix.cpp.
#include "platform/help/help_files.h"

namespace platform {

// A folder of the page's memory: nobody else shares the device's files there.
std::string HelpCacheFolder(std::string& problem) {
  const std::string ours = "/tmp/dravik";
  const std::string help = ours + "/help";
  if (MakeHelpFolder(ours) && MakeHelpFolder(help)) return help;
  problem = "the page's folder " + help + " cannot be made";
  return {};
}

// The browser sees only what the site serves, never the device's own files.
bool IsInUsersOwnFolders(const std::string&) { return false; }

}  // namespace platform
