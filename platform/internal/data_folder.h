// Where the device's \Windows\ folder lives on the desktop, and device paths mapped into it.
#pragma once

#include <string>

namespace platform {

// The folder that stands for the device's \Windows\: $DRAVIK_DATA_DIR when set, else the
// first of <program dir>/resources, <program dir>/../resources, <program dir>/../share/dravik
// that exists; "" when none does.
std::string DataFolder();

// The desktop path of a device path "\Windows\Name" (the folder name in any case, either
// slash): DataFolder()/Name. "" when the path is not directly inside \Windows\, or the name is
// empty or holds "..", a separator, a control character or a broken surrogate.
std::string HostPath(const std::u16string& devicePath);

}  // namespace platform
