// The system's entropy on Windows: its preferred random generator.
#include "platform/random.h"
#include "platform/win32/system.h"

bool platform::SystemEntropy(uint64_t& seed) { return win32::SystemRandom(&seed, sizeof seed); }
