// The SDL2 back end: the device's screen in a desktop window, its pen, keys and speaker.
#pragma once

#include <memory>
#include <string>

#include "platform/internal/backend.h"

namespace platform {

// A back end showing the screen in a resizable desktop window, at first of the screen's size
// times the zoom (config.zoom, or for 0, or when config.zoom does not fit the desktop, the
// largest whole zoom that fits it; the latter is said on standard error), then filling the
// window (config.integerScale: at the largest whole zoom that fits), centred on a dark border;
// F11 toggles full screen. Its window class is "org.ostrel.Dravik". nullptr when SDL cannot
// open a window on a display (none answers, or only its window-less drivers start); when a
// display answers but the window cannot be made or drawn in (one larger than the desktop
// allows), `problem` (when given) says so, for the player, and stays empty otherwise.
std::unique_ptr<Backend> CreateSdlBackend(const DeviceConfig& config, std::string* problem = nullptr);

// The whole zoom an SDL back end shows the screen at now (desktop pixels per device pixel, before
// the smoothing of a fraction); 0 for any other back end.
int SdlZoom(Backend& backend);

// For tests: from now on, every new screen the SDL back end presents, and every screen shown
// again after the window's size changed (placed anew, or the desktop's size change came), is
// also read back from the renderer (the whole
// drawable area, border included) into `frame`, and `count` is incremented; showing the same
// screen the same way again after the desktop lost it is not counted.
// nullptr stops it. False for any other back end.
bool CaptureSdlFrames(Backend& backend, Surface* frame, int* count);

// For tests: queues the SDL event the desktop would send the back end's window for `event`:
// PenDown, PenMove and PenUp as the left mouse button at desktop pixel (x, y) of the window,
// KeyDown and KeyUp of the SDL key code in `key`, Char as typed text, CloseRequest as the
// window's close button. False for any other back end or kind of event.
bool PushSdlEvent(Backend& backend, const InputEvent& desktopEvent);

// For tests: the desktop window's title (UTF-8); "" for any other back end.
std::string SdlWindowTitle(Backend& backend);

// For tests: asks for the window's size in window units, as the desktop's resizing would.
// False for any other back end.
bool ResizeSdlWindow(Backend& backend, int width, int height);

// For tests: true when the SDL back end's window is full screen.
bool SdlFullScreen(Backend& backend);

// For tests: the X11 window id of the SDL back end's window; 0 when it is not on X11.
unsigned long SdlX11Window(Backend& backend);

}  // namespace platform
