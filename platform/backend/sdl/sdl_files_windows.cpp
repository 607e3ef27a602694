// The SDL back end's files on Windows: read through the host's own file calls, and the trace
// file opened without inheritance ('N').
#include "platform/backend/sdl/sdl_files.h"
#include "platform/win32/files.h"

namespace platform {

bool ReadSoundFile(const std::string& path, size_t limit, std::vector<uint8_t>& data) {
  std::string content;
  bool missing = false;
  if (win32::ReadWholeFile(path, content, limit, missing, true) != win32::FileError::None ||
      missing || content.size() > limit) {
    return false;
  }
  data.assign(content.begin(), content.end());
  return true;
}

std::FILE* OpenTraceFile(const char* path) { return std::fopen(path, "aN"); }

}  // namespace platform
