// The system's entropy in the browser: the page's cryptographic random source (getentropy).
#include <unistd.h>

#include "platform/random.h"

bool platform::SystemEntropy(uint64_t& seed) { return getentropy(&seed, sizeof seed) == 0; }
