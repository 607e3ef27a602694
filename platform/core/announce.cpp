// The device's NotifyAnnouncementW and screen-reader setting: each spoken announcement is
// handed to the installed sink.
#include <mutex>
#include <utility>

#include "platform/accessibility.h"

namespace platform {
namespace {

struct SpeechState {
  std::mutex lock;
  AnnouncementSink sink;
  bool speaking = false;
  bool chosen = false;
};

SpeechState& State() {
  static SpeechState state;
  return state;
}

}  // namespace

void SetAnnouncementSink(AnnouncementSink sink) {
  SpeechState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.sink = std::move(sink);
}

void ChooseSpeech(SpeechChoice choice, bool hostReader) {
  SpeechState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.chosen = choice != SpeechChoice::Host;
  state.speaking = choice == SpeechChoice::Host ? hostReader : choice == SpeechChoice::On;
}

bool SpeechChosenOnCommandLine() {
  SpeechState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.chosen;
}

}  // namespace platform

BOOL NotifyAnnouncementW(HWND, LPCWSTR text, UINT flags) {
  if (text == nullptr || *text == 0) return FALSE;
  platform::SpeechState& state = platform::State();
  platform::AnnouncementSink sink;
  {
    std::lock_guard<std::mutex> guard(state.lock);
    if (!state.speaking) return FALSE;
    sink = state.sink;
  }
  if (!sink) return FALSE;
  sink(std::u16string(text), (flags & ANNOUNCE_QUEUE) == 0);
  return TRUE;
}

BOOL SystemParametersInfoW(UINT action, UINT uiParam, void* pvParam, UINT) {
  platform::SpeechState& state = platform::State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (action == SPI_GETSCREENREADER) {
    if (pvParam == nullptr) return FALSE;
    *static_cast<BOOL*>(pvParam) = state.speaking ? TRUE : FALSE;
    return TRUE;
  }
  if (action == SPI_SETSCREENREADER) {
    state.speaking = uiParam != 0;
    return TRUE;
  }
  return FALSE;
}
