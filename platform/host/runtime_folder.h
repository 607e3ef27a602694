// The user's private folder for the device's sockets and locks, and private folders.
#pragma once

#include <string>

namespace platform {

// Creates `path` as a 0700 folder if it is missing, then true only when it is a real folder
// (not a symbolic link) owned by this user that nobody else can write to or look into.
bool EnsurePrivateFolder(const std::string& path);

// $XDG_RUNTIME_DIR when it is set to an absolute path of a real folder (not a symbolic link)
// owned by this user and closed to others (once a run, standard error says when it is set but
// is not); else /tmp/dravik-<uid>, created with mode 0700 and accepted on the same terms. ""
// when neither can be had.
std::string RuntimeFolder();

}  // namespace platform
