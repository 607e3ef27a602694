// The device's speaker on SDL's audio: wave files loaded and played off the game's thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// The format a sound is converted to: SDL's audio format code, channels and frames a second.
struct SoundFormat {
  int format = 0;
  int channels = 0;
  int rate = 0;
};

// The format the speaker asks the audio device for: 16-bit stereo, 44100 frames a second (the
// device may give another).
SoundFormat RequestedSoundFormat();

// The longest part of a wave file that is played: a sound effect lasts a second or two, and a
// longer file (a wave at 1 Hz of 16 MiB would last half a year) plays its first minute, and no
// more than 32 MiB once converted.
inline constexpr int kLongestSoundSeconds = 60;
inline constexpr int64_t kLargestConvertedSound = int64_t{32} << 20;

// The wave file at `path` (a regular file of at most 16 MiB) converted to `to`, at most its
// first kLongestSoundSeconds (fewer when kLargestConvertedSound comes first); empty for a
// file that is missing or cannot be played.
std::vector<uint8_t> LoadSound(const std::string& path, const SoundFormat& to);

class Speaker {
 public:
  // Starts SDL's audio and the speaker's thread; without an audio system it stays silent.
  Speaker();
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Plays the wave file at `path` in the background: returns at once, cuts off the sound
  // playing, and plays nothing for a file that is missing or cannot be played ("" stops).
  void Play(const std::string& path);

 private:
  void Run();
  bool OpenDevice();   // on the speaker's thread
  void CloseDevice();  // on the speaker's thread

  bool audio_ = false;  // SDL's audio subsystem started
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool hasRequest_ = false;
  std::string request_;
  // Owned by the speaker's thread.
  uint32_t device_ = 0;
  int deviceFormat_ = 0;
  int deviceChannels_ = 0;
  int deviceRate_ = 0;
  std::chrono::steady_clock::time_point closeAt_{};
  std::chrono::steady_clock::time_point retryOpenAt_{};
  std::thread thread_;
};

}  // namespace platform
