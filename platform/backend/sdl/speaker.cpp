// The speaker: a thread that loads each wave file, converts it to the audio device's format
// and queues it, opening the device for a sound and closing it when the sounds have ended.
#include "platform/backend/sdl/speaker.h"

#include <SDL.h>

#include <algorithm>

#include "platform/backend/sdl/sdl_files.h"

namespace platform {
namespace {

// A sound effect lasts a second or two; a file far larger than that is not one.
constexpr size_t kLargestWaveFile = 16 * 1024 * 1024;
// The device stays open this long after the last sound ended, for the next one. Closed, it
// has no thread feeding it silence, so an idle game uses no processor time.
constexpr auto kKeepOpen = std::chrono::seconds(2);
// After a failure to open a device (there is none), it is tried again no sooner than this.
constexpr auto kRetryOpen = std::chrono::seconds(5);

}  // namespace

Speaker::Speaker() {
  audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (audio_) thread_ = std::thread(&Speaker::Run, this);
}

Speaker::~Speaker() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::Play(const std::string& path) {
  if (!audio_) return;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // Only the latest request matters: an earlier one still waiting would be cut off at once.
    request_ = path;
    hasRequest_ = true;
  }
  wake_.notify_one();
}

SoundFormat RequestedSoundFormat() { return SoundFormat{AUDIO_S16SYS, 2, 44100}; }

bool Speaker::OpenDevice() {
  if (device_ != 0) return true;
  auto now = std::chrono::steady_clock::now();
  if (now < retryOpenAt_) return false;
  const SoundFormat requested = RequestedSoundFormat();
  SDL_AudioSpec want{};
  want.freq = requested.rate;
  want.format = static_cast<SDL_AudioFormat>(requested.format);
  want.channels = static_cast<Uint8>(requested.channels);
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    retryOpenAt_ = now + kRetryOpen;
    return false;
  }
  deviceFormat_ = have.format;
  deviceChannels_ = have.channels;
  deviceRate_ = have.freq;
  return true;
}

void Speaker::CloseDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

std::vector<uint8_t> LoadSound(const std::string& path, const SoundFormat& to) {
  // Read here rather than by SDL, whose file would be inherited by a program started meanwhile.
  std::vector<uint8_t> file;
  if (path.empty() || !ReadSoundFile(path, kLargestWaveFile, file)) return {};
  SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (source == nullptr) return {};
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(source, 1, &spec, &samples, &length) == nullptr) return {};
  // Only the first part is converted: a wave of a very low rate would otherwise grow to
  // hundreds of megabytes on its way to the device's rate.
  const int64_t frameBytes = int64_t{SDL_AUDIO_BITSIZE(spec.format) / 8} * spec.channels;
  const int64_t deviceBytesPerSecond =
      int64_t{SDL_AUDIO_BITSIZE(to.format) / 8} * to.channels * to.rate;
  int64_t seconds = kLongestSoundSeconds;
  if (deviceBytesPerSecond > 0) {
    seconds =
        std::max<int64_t>(1, std::min(seconds, kLargestConvertedSound / deviceBytesPerSecond));
  }
  if (frameBytes > 0) {
    const int64_t longest = seconds * spec.freq * frameBytes;
    if (length > longest) length = static_cast<Uint32>(longest);
  }
  std::vector<uint8_t> converted;
  SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq,
                                               static_cast<SDL_AudioFormat>(to.format),
                                               static_cast<Uint8>(to.channels), to.rate);
  if (stream != nullptr) {
    if (SDL_AudioStreamPut(stream, samples, static_cast<int>(length)) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
      int available = SDL_AudioStreamAvailable(stream);
      if (available > 0) {
        converted.resize(static_cast<size_t>(available));
        int got = SDL_AudioStreamGet(stream, converted.data(), available);
        converted.resize(got > 0 ? static_cast<size_t>(got) : 0);
      }
    }
    SDL_FreeAudioStream(stream);
  }
  SDL_FreeWAV(samples);
  return converted;
}

void Speaker::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    if (hasRequest_) {
      std::string path = std::move(request_);
      hasRequest_ = false;
      lock.unlock();
      // A stop (no file) needs no device: with none open nothing is playing.
      bool open = path.empty() ? device_ != 0 : OpenDevice();
      std::vector<uint8_t> sound =
          open ? LoadSound(path, {deviceFormat_, deviceChannels_, deviceRate_})
               : std::vector<uint8_t>();
      lock.lock();
      if (hasRequest_ || stop_ || !open) continue;  // a newer request cut this one off
      // A new request stops the sound playing, even when its own file plays nothing.
      SDL_ClearQueuedAudio(device_);
      auto now = std::chrono::steady_clock::now();
      closeAt_ = now + kKeepOpen;
      if (!sound.empty() &&
          SDL_QueueAudio(device_, sound.data(), static_cast<Uint32>(sound.size())) == 0) {
        SDL_PauseAudioDevice(device_, 0);
        int bytesPerSecond = deviceRate_ * deviceChannels_ * (SDL_AUDIO_BITSIZE(deviceFormat_) / 8);
        if (bytesPerSecond > 0) {
          closeAt_ +=
              std::chrono::milliseconds(static_cast<int64_t>(sound.size()) * 1000 / bytesPerSecond);
        }
      }
      continue;
    }
    if (device_ == 0) {
      wake_.wait(lock);
      continue;
    }
    if (wake_.wait_until(lock, closeAt_) == std::cv_status::timeout && !hasRequest_ && !stop_) {
      if (SDL_GetQueuedAudioSize(device_) == 0) {
        CloseDevice();
      } else {
        closeAt_ = std::chrono::steady_clock::now() + kKeepOpen;
      }
    }
  }
  CloseDevice();
  // SDL keeps state for each thread (the message of a wave it could not load); only its own
  // threads free theirs when they end.
  SDL_TLSCleanup();
}

}  // namespace platform
