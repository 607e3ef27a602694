// The desktop's browser on Windows: the shell opens the page with the program chosen for it.
#include "platform/help/help_viewer.h"

namespace platform {

// SpawnDetached hands a lone document to the shell's "open".
std::vector<std::string> HelpViewerCommand(const std::string& page) { return {page}; }

}  // namespace platform
