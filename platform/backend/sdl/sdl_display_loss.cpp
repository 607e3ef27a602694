// The desktop's display going away under a running game (the X server ends): the game closes
// as at any close, where it can, and the program ends with status 1 instead of Xlib's exit.
#include <SDL.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>  // Xlib's types; elsewhere it would bring in the host's own headers
#endif

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/sdl_window.h"

namespace platform {
namespace {

// Xlib's fatal error handler takes no data of its own: the one SDL window it is for.
std::atomic<SdlBackend*> watchedBackend{nullptr};
// Set once the loss has been said: a later report (from another thread, or at the exit that
// follows the close) only ends the process.
std::atomic<bool> lossSaid{false};

void Say(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

#if defined(SDL_VIDEO_DRIVER_X11)
using SetHandler = XIOErrorHandler (*)(XIOErrorHandler);

// Xlib ends the process when this returns, so it never does.
int OnConnectionLost(Display* display) {
  const char* name = display != nullptr ? DisplayString(display) : nullptr;
  SdlBackend* backend = watchedBackend.load();
  if (backend != nullptr) backend->LoseDisplay(name != nullptr ? name : "");
  if (!lossSaid.exchange(true)) {
    Say("dravik: lost the connection to the display: ending without saving\n");
  }
  std::_Exit(1);
}

// Taken from the X library SDL's X11 driver has loaded, as the window's icon is.
SetHandler XSetHandler() {
  static const SetHandler set = [] {
    void* library = SDL_LoadObject("libX11.so.6");
    return library == nullptr ? nullptr
                              : reinterpret_cast<SetHandler>(
                                    SDL_LoadFunction(library, "XSetIOErrorHandler"));
  }();
  return set;
}

void InstallHandler(bool on) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string(driver) != "x11") return;
  if (SetHandler set = XSetHandler()) set(on ? &OnConnectionLost : nullptr);
}
#else
void InstallHandler(bool) {}
#endif

}  // namespace

void SdlBackend::WatchDisplay(bool on) {
  watchedBackend.store(on ? this : nullptr);
  // Once the display is gone the handler stays: Xlib's own would call exit again, within the
  // exit that ends the close.
  if (on || !Lost()) InstallHandler(on);
}

void SdlBackend::LoseDisplay(const std::string& name) {
  // Nothing asks the lost display for more once it is known to be gone; a report that still
  // comes (a thread that was already asking) cannot be returned from, and ends the process.
  if (displayLost_.exchange(true)) std::_Exit(1);
  lossSaid.store(true);
  const std::string display = name.empty() ? "" : " \"" + name + "\"";
  // Between two messages of a message loop the game can close as at any close; in the middle
  // of a handler (or on another thread) a save could store a move half made.
  if (std::this_thread::get_id() != loopThread_ || !betweenMessages_ || !onDisplayLost_) {
    Say("dravik: lost the connection to the display" + display + ": ending without saving\n");
    std::_Exit(1);
  }
  Say("dravik: lost the connection to the display" + display + ": closing the game\n");
  onDisplayLost_();
  std::exit(1);
}

void OnSdlDisplayLost(Backend& backend, void (*close)()) {
  if (auto* sdl = dynamic_cast<SdlBackend*>(&backend)) sdl->SetDisplayLostClose(close);
}

}  // namespace platform
