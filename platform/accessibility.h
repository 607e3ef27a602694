// Announcements for a player who cannot see the screen: the device's NotifyAnnouncementW, its
// screen-reader setting, and the sink that carries announcements to the back end's voice.
#pragma once

#include <functional>
#include <string>

#include "platform/types.h"

// How an announcement meets the one still being spoken.
inline constexpr UINT ANNOUNCE_INTERRUPT = 0x0000;  // it cuts off what is being spoken
inline constexpr UINT ANNOUNCE_QUEUE = 0x0001;      // it follows what is being spoken

// SystemParametersInfoW's screen-reader setting: whether announcements are spoken.
inline constexpr UINT SPI_GETSCREENREADER = 0x0046;  // pvParam: BOOL* receiving the setting
inline constexpr UINT SPI_SETSCREENREADER = 0x0047;  // uiParam: TRUE or FALSE

// Hands `text` to the device's voice for `hwnd`'s program when the screen-reader setting is
// on; `flags` is ANNOUNCE_INTERRUPT or ANNOUNCE_QUEUE. Returns TRUE when it was handed on,
// FALSE when the setting is off, the text is NULL or empty, or no voice is installed.
BOOL NotifyAnnouncementW(HWND hwnd, LPCWSTR text, UINT flags);

// Reads or changes the screen-reader setting (SPI_GETSCREENREADER, SPI_SETSCREENREADER);
// FALSE for any other action or a NULL pvParam to read into.
BOOL SystemParametersInfoW(UINT action, UINT uiParam, void* pvParam, UINT winIni);

namespace platform {

// Where announcements go: the running back end's voice, or a test's recorder. `interrupt`
// is true when the text cuts off the one being spoken.
using AnnouncementSink = std::function<void(const std::u16string& text, bool interrupt)>;

// Installs the sink; an empty function drops every announcement (a device without a voice).
void SetAnnouncementSink(AnnouncementSink sink);

// How the device was told to speak at start: by the host (a screen reader running), or by the
// command line's --speak or --no-speak.
enum class SpeechChoice { Host, On, Off };

// Sets the screen-reader setting at start: On and Off set it so and mark it as chosen by the
// command line; Host sets it to `hostReader` (whether the host's screen reader runs).
void ChooseSpeech(SpeechChoice choice, bool hostReader);

// Whether the command line chose the setting (--speak or --no-speak) for this run.
bool SpeechChosenOnCommandLine();

}  // namespace platform
