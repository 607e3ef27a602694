// The user's private folder for the device's sockets and locks.
#pragma once

#include <string>

namespace platform {

// $XDG_RUNTIME_DIR when it is set to an absolute path of a folder; else /tmp/dravik-<uid>,
// created with mode 0700 and accepted only when it is a real folder (not a symbolic link)
// owned by this user and closed to others. "" when neither can be had.
std::string RuntimeFolder();

}  // namespace platform
