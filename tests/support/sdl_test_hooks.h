// For tests and benchmarks of the SDL back end: a handle on its window, its zoom and what it
// presents, and desktop input made up as a person's mouse, keyboard and close button.
#pragma once

#include <cstdint>
#include <string>

#include "platform/internal/backend.h"
#include "platform/internal/surface.h"

namespace platform {

// The whole zoom an SDL back end shows the screen at now (desktop pixels per device pixel,
// before the smoothing of a fraction); 0 for any other back end.
int SdlZoom(Backend& backend);

// From now on, every new screen the SDL back end presents, and every screen shown again after
// the window's size changed (placed anew, or the desktop's size change came), is also read
// back from the renderer (the whole drawable area, border included) into `frame`, and `count`
// is incremented; showing the same
// screen the same way again after the desktop lost it is not counted.
// nullptr stops it. False for any other back end.
bool CaptureSdlFrames(Backend& backend, Surface* frame, int* count);

// Queues the SDL event the desktop would send the back end's window for `event`:
// PenDown, PenMove and PenUp as the left mouse button at desktop pixel (x, y) of the window,
// KeyDown and KeyUp of the SDL key code in `key`, Char as typed text, CloseRequest as the
// window's close button. False for any other back end or kind of event.
bool PushSdlEvent(Backend& backend, const InputEvent& desktopEvent);

// Queues the SDL event of a held key's auto-repeat: SDL_KEYDOWN of the SDL key code `key` with
// its repeat field set, as SDL sends it while the key stays down. False for any other back end.
bool PushSdlKeyRepeat(Backend& backend, uint32_t key);

// Queues the SDL event of the desktop window losing the keyboard's and the mouse's focus (to
// another window, say). False for any other back end.
bool PushSdlFocusLost(Backend& backend);

// The desktop window's title (UTF-8); "" for any other back end.
std::string SdlWindowTitle(Backend& backend);

// Asks for the window's size in window units, as the desktop's resizing would.
// False for any other back end.
bool ResizeSdlWindow(Backend& backend, int width, int height);

// The largest drawable area, in pixels, the SDL back end's window may have: what its renderer
// draws at most. False for any other back end.
bool SdlLargestArea(Backend& backend, int* width, int* height);

// True when the SDL back end's window is full screen.
bool SdlFullScreen(Backend& backend);

// The X11 window id of the SDL back end's window; 0 when it is not on X11.
unsigned long SdlX11Window(Backend& backend);

// Asks the X server, on the connection of the SDL back end's window, where a window lies that
// has just been destroyed (XTranslateCoordinates, as SDL asks of its own window when a window
// manager moves it): the server answers with a BadWindow error for X_TranslateCoords. True
// when the call came back to the program; false when the window is not on X11.
bool AskSdlDisplayOfAWindowGone(Backend& backend);

}  // namespace platform
