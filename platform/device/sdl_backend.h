// The SDL2 back end: the device's screen in a desktop window, its pen, keys and speaker.
#pragma once

#include <memory>

#include "platform/internal/backend.h"

namespace platform {

// A back end showing the screen in a desktop window of the screen's size times the zoom
// (config.zoom, or for 0 the largest whole zoom that fits the desktop). nullptr when SDL
// cannot open a window (no display).
std::unique_ptr<Backend> CreateSdlBackend(const DeviceConfig& config);

// The zoom an SDL back end shows the screen at; 0 for any other back end.
int SdlZoom(Backend& backend);

// For tests: from now on, every new screen the SDL back end presents is also read back from
// the renderer (the desktop pixels it shows, screen size times zoom) into `frame`, and `count`
// is incremented; showing the same screen again after the desktop lost it is not counted.
// nullptr stops it. False for any other back end.
bool CaptureSdlFrames(Backend& backend, Surface* frame, int* count);

}  // namespace platform
