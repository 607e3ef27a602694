// The speaker: wave files played through SDL's audio (its disk driver here, which writes what
// it plays to a file), a new sound cutting off the one playing, and silence without a device.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/backend/sdl/speaker.h"
#include "tests/support/device_fixture.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

constexpr int kRate = 44100;

void Put16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}
void Put32(std::string& out, uint32_t value) {
  Put16(out, static_cast<uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<uint16_t>(value >> 16));
}

// A mono 16-bit wave file holding `count` samples of one value, `rate` of them a second.
std::string Wave(int16_t value, uint32_t count, uint32_t rate = kRate) {
  std::string data;
  for (uint32_t i = 0; i < count; ++i) Put16(data, static_cast<uint16_t>(value));
  std::string file = "RIFF";
  Put32(file, 36 + static_cast<uint32_t>(data.size()));
  file += "WAVEfmt ";
  Put32(file, 16);
  Put16(file, 1);  // PCM
  Put16(file, 1);  // mono
  Put32(file, rate);
  Put32(file, rate * 2);
  Put16(file, 2);
  Put16(file, 16);
  file += "data";
  Put32(file, static_cast<uint32_t>(data.size()));
  return file + data;
}

// The conversion to the device's format may round the last frames of a sound by a step.
bool Near(int16_t sample, int16_t value) { return sample >= value - 2 && sample <= value + 2; }
bool IsShort(int16_t sample) { return Near(sample, -2222); }
bool IsLong(int16_t sample) { return Near(sample, 1111); }

std::vector<int16_t> Samples(const std::filesystem::path& path) {
  std::string raw = device_test::ReadFile(path);
  std::vector<int16_t> samples(raw.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  return samples;
}

// The driver writes in real time: waits (at most ten seconds) until the samples written to
// `played` so far satisfy `done`.
template <typename Done>
void WaitUntilPlayed(const std::filesystem::path& played, Done done) {
  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (!done(Samples(played)) && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(20ms);
  }
}

TEST(DeviceSpeaker, ANewSoundCutsOffTheOnePlayingAndIsPlayedWhole) {
  device_test::TempFolder folder;
  std::filesystem::path played = folder.Path() / "played.raw";
  device_test::ScopedVariable driver("SDL_AUDIODRIVER", "disk");
  device_test::ScopedVariable output("SDL_DISKAUDIOFILE", played.c_str());
  device_test::WriteFile(folder.Path() / "long.wav", Wave(1111, 2 * kRate));  // two seconds
  device_test::WriteFile(folder.Path() / "short.wav", Wave(-2222, kRate / 10));
  device_test::WriteFile(folder.Path() / "broken.wav", "RIFF, but not a wave");
  const size_t shortValues = 2 * (kRate / 10);  // played in stereo

  {
    Speaker speaker;
    speaker.Play((folder.Path() / "missing.wav").string());  // nothing to hear, nothing said
    speaker.Play((folder.Path() / "broken.wav").string());
    speaker.Play((folder.Path() / "long.wav").string());
    std::this_thread::sleep_for(300ms);
    speaker.Play((folder.Path() / "short.wav").string());
    // Until the short sound is all out.
    WaitUntilPlayed(played, [&](const std::vector<int16_t>& samples) {
      return static_cast<size_t>(std::count_if(samples.begin(), samples.end(), IsShort)) >=
             shortValues;
    });
  }
  std::vector<int16_t> samples = Samples(played);
  auto firstShort = std::find_if(samples.begin(), samples.end(), IsShort);
  ASSERT_NE(firstShort, samples.end()) << "the short sound was never played";
  EXPECT_EQ(static_cast<size_t>(std::count_if(firstShort, samples.end(), IsShort)), shortValues);
  // Nothing of the long sound after the short one began, and the long one did not play out.
  EXPECT_EQ(std::count_if(firstShort, samples.end(), IsLong), 0);
  EXPECT_LT(static_cast<size_t>(std::count_if(samples.begin(), firstShort, IsLong)),
            static_cast<size_t>(2 * 2 * kRate));
}

TEST(DeviceSpeaker, AStopCutsOffTheSoundPlaying) {
  device_test::TempFolder folder;
  std::filesystem::path played = folder.Path() / "played.raw";
  device_test::ScopedVariable driver("SDL_AUDIODRIVER", "disk");
  device_test::ScopedVariable output("SDL_DISKAUDIOFILE", played.c_str());
  device_test::WriteFile(folder.Path() / "long.wav", Wave(1111, 2 * kRate));  // two seconds
  const size_t wholeLong = 2 * 2 * static_cast<size_t>(kRate);                // in stereo
  {
    Speaker speaker;
    speaker.Play("");  // nothing playing: nothing to stop
    speaker.Play((folder.Path() / "long.wav").string());
    std::this_thread::sleep_for(300ms);
    speaker.Play("");
    // Until the long sound would have ended.
    WaitUntilPlayed(
        played, [&](const std::vector<int16_t>& samples) { return samples.size() >= wholeLong; });
  }
  std::vector<int16_t> samples = Samples(played);
  const size_t heard = static_cast<size_t>(std::count_if(samples.begin(), samples.end(), IsLong));
  EXPECT_GT(heard, 0u) << "the sound began";
  EXPECT_LT(heard, wholeLong / 2) << "and was cut off soon after the stop";
}

// A request whose file plays nothing (missing, no wave, a folder, a wave over 16 MiB) still
// cuts off the sound playing, as any new request does, and then plays nothing.
TEST(DeviceSpeaker, ASoundThatCannotBePlayedStillCutsOffTheOnePlaying) {
  device_test::TempFolder folder;
  std::filesystem::path played = folder.Path() / "played.raw";
  device_test::ScopedVariable driver("SDL_AUDIODRIVER", "disk");
  device_test::ScopedVariable output("SDL_DISKAUDIOFILE", played.c_str());
  device_test::WriteFile(folder.Path() / "long.wav", Wave(1111, 2 * kRate));  // two seconds
  device_test::WriteFile(folder.Path() / "broken.wav", "RIFF, but not a wave");
  std::filesystem::create_directory(folder.Path() / "folder.wav");
  std::string huge = Wave(-2222, (16 * 1024 * 1024 - 44) / 2);
  huge.push_back(0);  // one byte over 16 MiB
  device_test::WriteFile(folder.Path() / "huge.wav", huge);
  const size_t wholeLong = 2 * 2 * static_cast<size_t>(kRate);  // in stereo
  for (const char* name : {"missing.wav", "broken.wav", "folder.wav", "huge.wav"}) {
    SCOPED_TRACE(name);
    std::filesystem::remove(played);
    {
      Speaker speaker;
      speaker.Play((folder.Path() / "long.wav").string());
      WaitUntilPlayed(played, [](const std::vector<int16_t>& samples) {
        return std::any_of(samples.begin(), samples.end(), IsLong);
      });
      speaker.Play((folder.Path() / name).string());
      WaitUntilPlayed(
          played, [&](const std::vector<int16_t>& samples) { return samples.size() >= wholeLong; });
    }
    const std::vector<int16_t> samples = Samples(played);
    const size_t heard = static_cast<size_t>(std::count_if(samples.begin(), samples.end(), IsLong));
    EXPECT_GT(heard, 0u) << "the sound began";
    EXPECT_LT(heard, wholeLong / 2) << "and was cut off by the request that played nothing";
    EXPECT_EQ(std::count_if(samples.begin(), samples.end(), IsShort), 0);
  }
}

// What the device's file names: the descriptors of this process open on `path`.
int DescriptorsOn(const std::filesystem::path& path) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error) == path && !error) ++count;
  }
  return count;
}

// The audio device (here the disk driver's file) is opened for the first sound, kept open for
// one that follows soon after (its file then holds both: opened again, it would start afresh),
// and closed once the sounds have ended, so an idle game has no audio thread feeding silence.
TEST(DeviceSpeaker, TheAudioDeviceIsOpenOnlyWhileSoundsPlayAndAMomentAfter) {
  device_test::TempFolder folder;
  std::filesystem::path played = folder.Path() / "played.raw";
  device_test::ScopedVariable driver("SDL_AUDIODRIVER", "disk");
  device_test::ScopedVariable output("SDL_DISKAUDIOFILE", played.c_str());
  device_test::WriteFile(folder.Path() / "first.wav", Wave(1111, kRate / 10));
  device_test::WriteFile(folder.Path() / "second.wav", Wave(-2222, kRate / 10));
  const size_t each = 2 * (kRate / 10);  // played in stereo
  Speaker speaker;
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(DescriptorsOn(played), 0) << "no device before the first sound";

  speaker.Play((folder.Path() / "first.wav").string());
  WaitUntilPlayed(played, [&](const std::vector<int16_t>& samples) {
    return static_cast<size_t>(std::count_if(samples.begin(), samples.end(), IsLong)) >= each;
  });
  EXPECT_EQ(DescriptorsOn(played), 1) << "open while the sound plays and just after";
  speaker.Play((folder.Path() / "second.wav").string());
  WaitUntilPlayed(played, [&](const std::vector<int16_t>& samples) {
    return static_cast<size_t>(std::count_if(samples.begin(), samples.end(), IsShort)) >= each;
  });
  const std::vector<int16_t> samples = Samples(played);
  EXPECT_EQ(static_cast<size_t>(std::count_if(samples.begin(), samples.end(), IsLong)), each)
      << "the device stayed open for the second sound";
  EXPECT_EQ(static_cast<size_t>(std::count_if(samples.begin(), samples.end(), IsShort)), each);

  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (DescriptorsOn(played) != 0 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(DescriptorsOn(played), 0) << "closed once the sounds have ended";
}

TEST(DeviceSpeaker, WithoutAnAudioDeviceTheGameRunsSilent) {
  device_test::TempFolder folder;
  device_test::WriteFile(folder.Path() / "short.wav", Wave(100, 100));
  device_test::ScopedVariable driver("SDL_AUDIODRIVER", "no-such-driver");
  Speaker speaker;
  speaker.Play((folder.Path() / "short.wav").string());
  speaker.Play("");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A wave file of a very low rate grows on its way to the device's rate (44100 stereo frames a
// second for each one of the file): only its first minute is converted, so a sound can never
// fill the memory. A sound of ordinary length converts whole.
TEST(DeviceSpeaker, OnlyTheFirstMinuteOfAWaveIsConverted) {
  device_test::TempFolder folder;
  const SoundFormat device = RequestedSoundFormat();
  const size_t secondOnDevice = 2 * 2 * static_cast<size_t>(kRate);
  device_test::WriteFile(folder.Path() / "slow.wav", Wave(1111, 200, 1));  // 200 s at 1 Hz
  device_test::WriteFile(folder.Path() / "short.wav", Wave(1111, kRate / 2));
  const std::vector<uint8_t> slow = LoadSound((folder.Path() / "slow.wav").string(), device);
  EXPECT_GT(slow.size(), 50 * secondOnDevice) << "the first minute still plays";
  EXPECT_LE(slow.size(), 61 * secondOnDevice);
  const std::vector<uint8_t> whole = LoadSound((folder.Path() / "short.wav").string(), device);
  EXPECT_NEAR(static_cast<double>(whole.size()), static_cast<double>(secondOnDevice / 2), 64.0);
  EXPECT_TRUE(LoadSound((folder.Path() / "missing.wav").string(), device).empty());
}

// A wave file of at most 16 MiB is loaded; one byte more and it is no sound effect.
TEST(DeviceSpeaker, WaveFilesOver16MiBAreRefused) {
  device_test::TempFolder folder;
  const SoundFormat device = RequestedSoundFormat();
  const std::string largest = Wave(1111, (16 * 1024 * 1024 - 44) / 2);
  ASSERT_EQ(largest.size(), size_t{16} * 1024 * 1024);
  device_test::WriteFile(folder.Path() / "largest.wav", largest);
  device_test::WriteFile(folder.Path() / "larger.wav", largest + std::string(1, '\0'));
  EXPECT_FALSE(LoadSound((folder.Path() / "largest.wav").string(), device).empty());
  EXPECT_TRUE(LoadSound((folder.Path() / "larger.wav").string(), device).empty());
}

}  // namespace
}  // namespace platform
