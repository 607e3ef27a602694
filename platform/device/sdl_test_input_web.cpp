// For tests in the browser: no X11 window lies under a page.
#include "platform/device/sdl_backend.h"

namespace platform {

unsigned long SdlX11Window(Backend&) { return 0; }

}  // namespace platform
