// The system's random source: BCryptGenRandom with the system's preferred generator.
#include "platform/win32/system.h"

#include <windows.h>
#include <bcrypt.h>

namespace platform::win32 {

bool SystemRandom(void* data, size_t size) {
  return BCryptGenRandom(nullptr, static_cast<PUCHAR>(data), static_cast<ULONG>(size),
                         BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0;
}

}  // namespace platform::win32
