// The user's private folder for the device's sockets, locks and files handed to the desktop.
#pragma once

#include <string>

namespace platform {

// $XDG_RUNTIME_DIR when it is set to an absolute path of a folder; else /tmp/dravik-<uid>,
// created with mode 0700 and accepted only when it is a real folder (not a symbolic link)
// owned by this user and closed to others. "" when neither can be had.
std::string RuntimeFolder();

// The folder `name` inside RuntimeFolder(), created with mode 0700 and checked like the
// fallback above; "" when it cannot be had.
std::string PrivateRuntimeFolder(const std::string& name);

}  // namespace platform
