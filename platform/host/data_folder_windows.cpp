// The program's own folder on Windows, and where its data folder lies from there.
#include "platform/host/data_folder.h"
#include "platform/win32/files.h"

namespace platform {

bool IsFolder(const std::string& path) { return win32::IsFolder(path); }

std::string ProgramFolder() { return win32::ProgramFolder(); }

// The data folder beside the program, as the zip unpacks it; then the build tree's resources.
std::vector<std::string> DataFolderPlaces() { return {"/data", "/resources", "/../resources"}; }

}  // namespace platform
