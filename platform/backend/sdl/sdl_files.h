// The SDL back end's own files, the speaker's wave files and the trace file, opened so that
// no program the game starts (the browser showing the help) ever inherits them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// Reads the regular file `path` (links followed) whole into `data` when it holds at most
// `limit` bytes; false when it is missing, no regular file, larger or unreadable. Each host
// has its own.
bool ReadSoundFile(const std::string& path, size_t limit, std::vector<uint8_t>& data);

// Opens `path` for appending (made when missing); nullptr when it cannot be opened.
std::FILE* OpenTraceFile(const char* path);

}  // namespace platform
