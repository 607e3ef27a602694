// The system's speech (SAPI's voice) and its screen-reader flag, for the host files that
// cannot meet <windows.h>.
#pragma once

#include <string>

namespace platform::win32 {

// SystemParametersInfoW(SPI_GETSCREENREADER): whether a screen reader says it runs.
bool ScreenReaderRunning();

// Speaks `text` through the system's voice without waiting; with `interrupt` what it still
// says is dropped (SPF_PURGEBEFORESPEAK). Without a voice, the first call says so in one line
// on standard error and every call does nothing.
void Speak(const std::u16string& text, bool interrupt);

// Releases the voice; Speak creates it afresh.
void StopSpeaking();

}  // namespace platform::win32
