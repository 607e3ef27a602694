// Where the device's \Windows\ folder lives on the desktop, and device paths mapped into it.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The folder that stands for the device's \Windows\: $DRAVIK_DATA_DIR when set, else the
// first of the host's DataFolderPlaces below the program's folder that exists (on Linux
// <program dir>/resources, <program dir>/../resources, <program dir>/../share/dravik); ""
// when none does.
std::string DataFolder();

// The desktop path of a device path "\Windows\Name" (the folder name in any case, either
// slash): DataFolder()/Name. "" when the path is not directly inside \Windows\, or the name is
// empty or holds "..", a separator, a control character or a broken surrogate.
std::string HostPath(const std::u16string& devicePath);

// Each host has its own of these three.
// The folder holding the running program ("/" separated), "" when it cannot be found.
std::string ProgramFolder();
// Whether `path` names a folder (a link to one included).
bool IsFolder(const std::string& path);
// Where the data folder may lie, relative to ProgramFolder(), in the order they are tried.
std::vector<std::string> DataFolderPlaces();

}  // namespace platform
