// For tests on Windows: there is no X11 window under the SDL back end's window.
#include "platform/device/sdl_backend.h"

namespace platform {

unsigned long SdlX11Window(Backend&) { return 0; }

}  // namespace platform
