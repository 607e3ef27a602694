// The system's random source and the user's UI languages on Windows, for the host files that cannot
// meet <windows.h>.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform::win32 {

// Fills `size` bytes at `data` from the system's preferred random generator (BCryptGenRandom);
// false when it gave none.
bool SystemRandom(void* data, size_t size);

// The user's preferred UI languages as names ("de-DE"), the most wanted first
// (GetUserPreferredUILanguages); empty when the system gives none.
std::vector<std::string> PreferredUILanguages();

}  // namespace platform::win32
