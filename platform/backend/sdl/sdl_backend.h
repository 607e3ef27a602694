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
std::unique_ptr<Backend> CreateSdlBackend(const ScreenConfig& config,
                                          std::string* problem = nullptr);

// Sets what closes the game when the desktop's display goes away under it (the X server ends):
// `close` is called on the game's thread between two messages, the loop's own way to close
// (the record is saved as at any close), and the program then exits with 1. Lost at any
// other moment, the program ends at once with 1, without saving. Either is said on standard
// error. Nothing for any other back end.
void OnSdlDisplayLost(Backend& backend, void (*close)());

}  // namespace platform
