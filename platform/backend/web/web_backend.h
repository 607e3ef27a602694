// The web back end: the device's screen on a canvas in a browser page, its pen and keys, its
// speaker, and the clock and waits of the page's own event loop.
#pragma once

#include <memory>

#include "platform/internal/backend.h"

namespace platform {

// A back end showing the screen on the page's canvas (the page scales it to fit the window, so
// config.zoom is not used), taking the pen from the primary pointer (mouse, finger or pen) and
// keys from the page, playing sounds through the browser's audio. It starts one program:
// {"open", page} shows a page of the site in a new tab (the help viewer's command); Raise does
// nothing, since a page cannot bring its own tab to the front.
std::unique_ptr<Backend> CreateWebBackend(const ScreenConfig& config);

}  // namespace platform
