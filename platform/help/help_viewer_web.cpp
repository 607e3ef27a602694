// The help viewer in the browser: a new tab showing the site's copy of the page, which the
// site serves under the same name, with its pictures beside it, as the help cache holds it.
#include "platform/help/help_viewer.h"

namespace platform {

std::vector<std::string> HelpViewerCommand(const std::string& page) {
  const size_t slash = page.rfind('/');
  return {"open", slash == std::string::npos ? page : page.substr(slash + 1)};
}

}  // namespace platform
