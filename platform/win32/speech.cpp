// The system's speech through SAPI's ISpVoice, asynchronous, each interrupting text purging
// what is still spoken; and SPI_GETSCREENREADER.
#include "platform/win32/speech.h"

#include <windows.h>

// After <windows.h>, whose types they use.
#include <sapi.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace platform::win32 {
namespace {

struct VoiceState {
  std::mutex lock;
  ISpVoice* voice = nullptr;
  bool failed = false;
  bool comStarted = false;
};

VoiceState& State() {
  static VoiceState state;
  return state;
}

// SAPI's voice object and its interface, named here so no SAPI import library is needed.
constexpr CLSID kSpVoice = {
    0x96749377, 0x3391, 0x11D2, {0x9E, 0xE3, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};
constexpr IID kISpVoice = {
    0x6C44DF74, 0x72B9, 0x4992, {0xA1, 0xEC, 0xEF, 0x99, 0x6E, 0x04, 0x22, 0xD4}};

}  // namespace

bool ScreenReaderRunning() {
  BOOL running = FALSE;
  return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) != 0 && running != FALSE;
}

void Speak(const std::u16string& text, bool interrupt) {
  VoiceState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (state.failed) return;
  if (state.voice == nullptr) {
    const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    state.comStarted = SUCCEEDED(started);
    void* created = nullptr;
    const HRESULT made = CoCreateInstance(kSpVoice, nullptr, CLSCTX_ALL, kISpVoice, &created);
    if (FAILED(made) || created == nullptr) {
      std::fprintf(stderr, "Dravik: announcements are not spoken: no system voice (0x%08lx)\n",
                   static_cast<unsigned long>(made));
      state.failed = true;
      return;
    }
    state.voice = static_cast<ISpVoice*>(created);
  }
  std::wstring wide;
  for (char16_t unit : text) wide.push_back(static_cast<wchar_t>(unit));
  DWORD flags = static_cast<DWORD>(SPF_ASYNC) | static_cast<DWORD>(SPF_IS_NOT_XML);
  if (interrupt) flags |= static_cast<DWORD>(SPF_PURGEBEFORESPEAK);
  state.voice->Speak(wide.c_str(), flags, nullptr);
}

void StopSpeaking() {
  VoiceState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (state.voice != nullptr) {
    state.voice->Release();
    state.voice = nullptr;
  }
  if (state.comStarted) CoUninitialize();
  state.comStarted = false;
  state.failed = false;
}

}  // namespace platform::win32
