// Wave playback: the device's sndPlaySoundW and the sink that carries requests to the speaker.
#pragma once

#include <functional>
#include <string>

#include "platform/types.h"

inline constexpr UINT SND_SYNC = 0x0000;
inline constexpr UINT SND_ASYNC = 0x0001;
inline constexpr UINT SND_NODEFAULT = 0x0002;
inline constexpr UINT SND_MEMORY = 0x0004;
inline constexpr UINT SND_LOOP = 0x0008;
inline constexpr UINT SND_NOSTOP = 0x0010;

// Asks the device to play the wave file at `path` (a device path such as "\Windows\x.wav");
// NULL stops the sound playing. Returns TRUE when the request was handed on; it never waits
// for the sound.
BOOL sndPlaySoundW(LPCWSTR path, UINT flags);

namespace platform {

// Where sound requests go: the speaker of the running back end, or a test's recorder. An
// empty path stops the sound playing.
using SoundSink = std::function<void(const std::u16string& path, UINT flags)>;

// Installs the sink; an empty function drops every request (a device without a speaker).
void SetSoundSink(SoundSink sink);

}  // namespace platform
