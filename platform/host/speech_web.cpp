// Announcements in the browser: the page's live region beside the canvas, which a screen
// reader reads out and which nobody else hears.
#include "platform/host/speech.h"

#include "platform/backend/web/web_calls.h"
#include "platform/core/utf.h"

namespace platform::speech {

bool ScreenReaderRunning() { return true; }

void Speak(const std::u16string& text, bool interrupt) {
  dravik_web_announce(Utf16ToUtf8Lossy(text).c_str(), interrupt ? 1 : 0);
}

void StopSpeaking() {}

}  // namespace platform::speech
