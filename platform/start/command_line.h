// The game's command line: what the device's options leave over, as WinMain receives it.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The arguments not taken by the device's options, as one line for WinMain: separated by
// single spaces, an empty one or one holding a space in double quotes. Text that is not UTF-8
// gives an empty line.
std::u16string GameCommandLine(const std::vector<std::string>& arguments);

}  // namespace platform
