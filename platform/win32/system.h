// The system's random source on Windows, for the host files that cannot meet <windows.h>.
#pragma once

#include <cstddef>

namespace platform::win32 {

// Fills `size` bytes at `data` from the system's preferred random generator (BCryptGenRandom);
// false when it gave none.
bool SystemRandom(void* data, size_t size);

}  // namespace platform::win32
