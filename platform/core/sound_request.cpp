// The device's sndPlaySoundW: each request is handed to the installed sound sink.
#include <mutex>
#include <utility>

#include "platform/sound.h"

namespace platform {
namespace {

struct SoundState {
  std::mutex lock;
  SoundSink sink;
};

SoundState& State() {
  static SoundState state;
  return state;
}

}  // namespace

void SetSoundSink(SoundSink sink) {
  SoundState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.sink = std::move(sink);
}

}  // namespace platform

BOOL sndPlaySoundW(LPCWSTR path, UINT flags) {
  platform::SoundState& state = platform::State();
  platform::SoundSink sink;
  {
    std::lock_guard<std::mutex> guard(state.lock);
    sink = state.sink;
  }
  // A device without a speaker drops the request and says so.
  if (!sink) return FALSE;
  // No file stops the sound playing: the sink hears it as an empty path.
  sink(path != nullptr ? std::u16string(path) : std::u16string(), flags);
  return TRUE;
}
