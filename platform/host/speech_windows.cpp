// Announcements on Windows: the system's speech (platform/win32/speech.cpp) and its word on
// whether a screen reader runs.
#include "platform/host/speech.h"

#include "platform/win32/speech.h"

namespace platform::speech {

bool ScreenReaderRunning() { return win32::ScreenReaderRunning(); }

void Speak(const std::u16string& text, bool interrupt) { win32::Speak(text, interrupt); }

void StopSpeaking() { win32::StopSpeaking(); }

}  // namespace platform::speech
