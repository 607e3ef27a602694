// The desktop's browser on Linux: xdg-open, which opens a page with the user's own choice.
#include "platform/help/help_viewer.h"

namespace platform {

std::vector<std::string> HelpViewerCommand(const std::string& page) { return {"xdg-open", page}; }

}  // namespace platform
