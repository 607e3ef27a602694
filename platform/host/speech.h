// The host's voice for announcements: speech-dispatcher on Linux, the system's speech on
// Windows, the page's live region in the browser.
#pragma once

#include <string>

namespace platform::speech {

// Whether the host says a screen reader runs (Linux: the accessibility bus's
// ScreenReaderEnabled; Windows: SPI_GETSCREENREADER; the browser: always, for the page's live
// region speaks only to a screen reader). Never starts a service to ask.
bool ScreenReaderRunning();

// Hands `text` to the host's voice without waiting. With `interrupt`, what is still being
// spoken or waiting to be spoken is dropped first; else the text follows it. When the host has
// no voice, the first call says so in one line on standard error and every call does nothing.
void Speak(const std::u16string& text, bool interrupt);

// Ends the connection to the host's voice and waits for its thread, if any. Speak starts it
// afresh.
void StopSpeaking();

}  // namespace platform::speech
