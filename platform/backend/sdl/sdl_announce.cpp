// The SDL back end's announcements: handed to the host's voice, which never waits.
#include "platform/backend/sdl/sdl_window.h"
#include "platform/host/speech.h"

namespace platform {

void SdlBackend::Announce(const std::u16string& text, bool interrupt) {
  speech::Speak(text, interrupt);
}

}  // namespace platform
