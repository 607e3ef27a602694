// Xlib's errors under a running game: a protocol error (a request about a window that has
// gone) is said once and play goes on; the display going away (the X server ends) closes the
// game as at any close, where it can, and the program ends with status 1 instead of Xlib's
// exit.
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
using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
using GetErrorText = int (*)(Display*, int, char*, int);
using GetErrorDatabaseText = int (*)(Display*, const char*, const char*, const char*, char*, int);

// A function of the X library SDL's X11 driver has loaded, as the window's icon takes its own.
void* XFunction(const char* name) {
  static void* const library = SDL_LoadObject("libX11.so.6");
  return library == nullptr ? nullptr : SDL_LoadFunction(library, name);
}

// The handler the protocol errors had before the device's (SDL's own, which hands them on to
// Xlib's, which ends the process), put back when the device stops.
XErrorHandler previousErrorHandler = nullptr;
// Each kind of error (its code) is said once: a window manager busy mapping and unmapping the
// window may bring the same one again and again.
std::atomic<bool> errorSaid[256];

// A protocol error: the server refused one request, most often one about a window that went
// away between the request and its arrival (SDL asks where its window lies whenever the window
// manager moves it). Toolkits say it and go on; Xlib's own handler ends the process, which
// would lose the game unsaved. Only the loss of the connection (OnConnectionLost) ends a game.
int OnProtocolError(Display* display, XErrorEvent* error) {
  if (error == nullptr || errorSaid[error->error_code].exchange(true)) return 0;
  char what[128] = "";
  char request[128] = "";
  if (auto text = reinterpret_cast<GetErrorText>(XFunction("XGetErrorText"))) {
    text(display, error->error_code, what, sizeof what);
  }
  if (auto text = reinterpret_cast<GetErrorDatabaseText>(XFunction("XGetErrorDatabaseText"))) {
    const std::string number = std::to_string(error->request_code);
    text(display, "XRequest", number.c_str(), "", request, sizeof request);
  }
  const std::string name = what[0] != '\0' ? what : "error " + std::to_string(error->error_code);
  const std::string asked =
      request[0] != '\0' ? request : "request " + std::to_string(error->request_code);
  char resource[32];
  std::snprintf(resource, sizeof resource, "0x%lx", error->resourceid);
  Say("dravik: the display refused a request (" + name + ", " + asked + ", resource " + resource +
      "); the game goes on, and says no more of this kind\n");
  return 0;
}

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

void InstallHandler(bool on) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string(driver) != "x11") return;
  if (auto set = reinterpret_cast<SetHandler>(XFunction("XSetIOErrorHandler"))) {
    set(on ? &OnConnectionLost : nullptr);
  }
}

void InstallProtocolErrorHandler(bool on) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string(driver) != "x11") return;
  auto set = reinterpret_cast<SetErrorHandler>(XFunction("XSetErrorHandler"));
  if (set == nullptr) return;
  if (on) {
    const XErrorHandler before = set(&OnProtocolError);
    if (before != &OnProtocolError) previousErrorHandler = before;
  } else {
    set(previousErrorHandler);
    previousErrorHandler = nullptr;
  }
}
#else
void InstallHandler(bool) {}
void InstallProtocolErrorHandler(bool) {}
#endif

}  // namespace

void SdlBackend::WatchDisplay(bool on) {
  watchedBackend.store(on ? this : nullptr);
  // Once the display is gone the handlers stay: Xlib's own would call exit again, within the
  // exit that ends the close.
  if (on || !Lost()) {
    InstallHandler(on);
    InstallProtocolErrorHandler(on);
  }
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
