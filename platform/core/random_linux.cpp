// The system's entropy on Linux: the kernel's random source.
#include <sys/random.h>

#include "platform/random.h"

bool platform::SystemEntropy(uint64_t& seed) {
  return getrandom(&seed, sizeof seed, 0) == static_cast<ssize_t>(sizeof seed);
}
