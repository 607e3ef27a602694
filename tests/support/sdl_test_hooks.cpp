// For tests of the SDL back end: its zoom and the frames it presents, the SDL events a
// person's mouse, keyboard and close button would send its window, and the window's state.
#include <cstring>
#include <string>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/core/utf.h"
#include "tests/support/sdl_test_hooks.h"

namespace platform {

// Reaches into the SDL back end behind a plain Backend reference, so that tests can read its state
// and feed it input. Each function downcasts with dynamic_cast and, for any other back end, gives
// 0, false or an empty string without touching SDL. The input functions build a zeroed SDL_Event
// addressed to the back end's window and only queue it, so nothing reacts until the program next
// takes events from SDL's queue. The others ask the back end or its SDL window directly.
int SdlZoom(Backend& backend) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  return sdl != nullptr ? sdl->Placement().zoom : 0;
}

// The back end keeps writing through both pointers after this call, so they must outlive the
// capture or be withdrawn by passing nullptr for `frame`.
bool CaptureSdlFrames(Backend& backend, Surface* frame, int* count) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  if (sdl == nullptr) return false;
  sdl->Capture(frame, count);
  return true;
}

// Translates one InputEvent into the matching SDL event. Coordinates go in unchanged as window
// positions, without the zoom taken out: a test aiming at a device pixel must work out the desktop
// position itself.
bool PushSdlEvent(Backend& backend, const InputEvent& desktopEvent) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  if (sdl == nullptr) return false;
  const Uint32 windowId = SDL_GetWindowID(sdl->window());
  SDL_Event event{};
  switch (desktopEvent.kind) {
    case InputKind::PenDown:
    case InputKind::PenUp: {
      bool down = desktopEvent.kind == InputKind::PenDown;
      event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      event.button.windowID = windowId;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = desktopEvent.x;
      event.button.y = desktopEvent.y;
      break;
    }
    case InputKind::PenMove:
      event.type = SDL_MOUSEMOTION;
      event.motion.windowID = windowId;
      // The left button is reported as held, so a PenMove is a drag rather than a hover.
      event.motion.state = SDL_BUTTON_LMASK;
      event.motion.x = desktopEvent.x;
      event.motion.y = desktopEvent.y;
      break;
    case InputKind::KeyDown:
    case InputKind::KeyUp: {
      bool down = desktopEvent.kind == InputKind::KeyDown;
      event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.windowID = windowId;
      event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.sym = static_cast<SDL_Keycode>(desktopEvent.key);
      // The scancode is looked up from the key code through the current keyboard layout, so both
      // fields describe the same key.
      event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
      break;
    }
    case InputKind::Char: {
      event.type = SDL_TEXTINPUT;
      event.text.windowID = windowId;
      // One UTF-16 unit is converted at a time and gives at most three bytes of UTF-8 for a
      // character: é (U+00E9) becomes C3 A9. The halves of a surrogate pair would be converted
      // separately.
      std::string text = Utf16ToUtf8Lossy(std::u16string_view(&desktopEvent.ch, 1));
      // Copying at most one byte less than the array holds leaves its last byte zero from the
      // initialisation above, so the text stays null-terminated.
      std::strncpy(event.text.text, text.c_str(), sizeof event.text.text - 1);
      break;
    }
    case InputKind::CloseRequest:
      event.type = SDL_WINDOWEVENT;
      event.window.windowID = windowId;
      event.window.event = SDL_WINDOWEVENT_CLOSE;
      break;
    default:
      return false;
  }
  // SDL_PushEvent returns 1 when the event was queued, 0 when an event filter dropped it and a
  // negative number on error; only the first counts as success.
  return SDL_PushEvent(&event) == 1;
}

bool PushSdlKeyRepeat(Backend& backend, uint32_t key) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  if (sdl == nullptr) return false;
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = SDL_GetWindowID(sdl->window());
  event.key.state = SDL_PRESSED;
  event.key.repeat = 1;
  event.key.keysym.sym = static_cast<SDL_Keycode>(key);
  event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
  return SDL_PushEvent(&event) == 1;
}

bool PushSdlFocusLost(Backend& backend) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  if (sdl == nullptr) return false;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(sdl->window());
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return SDL_PushEvent(&event) == 1;
}

std::string SdlWindowTitle(Backend& backend) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  if (sdl == nullptr) return {};
  const char* title = SDL_GetWindowTitle(sdl->window());
  // A std::string must not be built from a null pointer, hence the fallback.
  return title != nullptr ? title : "";
}

// True means only that the request was made; a window manager may apply it later or choose another
// size.
bool ResizeSdlWindow(Backend& backend, int width, int height) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  if (sdl == nullptr) return false;
  SDL_SetWindowSize(sdl->window(), width, height);
  return true;
}

// `width` and `height` are left untouched when this returns false.
bool SdlLargestArea(Backend& backend, int* width, int* height) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  if (sdl == nullptr) return false;
  *width = sdl->Largest().x;
  *height = sdl->Largest().y;
  return true;
}

bool SdlFullScreen(Backend& backend) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  // SDL's desktop full-screen flag contains the SDL_WINDOW_FULLSCREEN bit, so this holds for both
  // kinds of full screen.
  return sdl != nullptr && (SDL_GetWindowFlags(sdl->window()) & SDL_WINDOW_FULLSCREEN) != 0;
}

}  // namespace platform
