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
  std::vector<uint8_t> Load(const std::string& path) const;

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
