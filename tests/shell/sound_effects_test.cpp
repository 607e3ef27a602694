// The sound effects and the device's sound request: which file plays, with which flags, when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sound.h"
#include "shell/sound_effects.h"

namespace {

struct Request {
  std::u16string path;
  UINT flags;
  bool operator==(const Request&) const = default;
};

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    platform::SetSoundSink([this](const std::u16string& path, UINT flags) {
      requests.push_back({path, flags});
    });
  }
  ~SoundTest() override { platform::SetSoundSink({}); }

  GameState state{};
  std::vector<Request> requests;
};

TEST_F(SoundTest, EachEventPlaysItsOwnFileInTheBackground) {
  const std::vector<std::pair<SoundEvent, std::u16string>> cases = {
      {SOUND_HIGHSCORE, u"\\Windows\\Dravik_highscore.wav"},
      {SOUND_INVALIDMOVE, u"\\Windows\\Dravik_invalidmove.wav"},
      {SOUND_BOMB, u"\\Windows\\Dravik_bomb.wav"},
      {SOUND_ERASE, u"\\Windows\\Dravik_erase.wav"},
  };
  // Any non-zero option is on.
  for (int32_t soundOn : {1, 2, -1}) {
    state.soundOn = soundOn;
    for (const auto& [event, path] : cases) {
      requests.clear();
      PlaySoundEffect(state, event);
      EXPECT_EQ(requests, (std::vector<Request>{{path, SND_ASYNC}})) << "event " << event;
    }
  }
}

TEST_F(SoundTest, NothingPlaysWithSoundOffOrForUnknownEvents) {
  for (int32_t soundOn : {0, 1}) {
    state.soundOn = soundOn;
    for (SoundEvent event : {4u, 5u, 0x80000000u, 0xFFFFFFFFu}) PlaySoundEffect(state, event);
  }
  state.soundOn = 0;
  for (SoundEvent event : {SOUND_HIGHSCORE, SOUND_INVALIDMOVE, SOUND_BOMB, SOUND_ERASE}) {
    PlaySoundEffect(state, event);
  }
  EXPECT_TRUE(requests.empty());
}

TEST_F(SoundTest, RequestsAreHandedToTheSinkOrDropped) {
  EXPECT_EQ(sndPlaySoundW(u"\\Windows\\x.wav", SND_ASYNC | SND_NODEFAULT), TRUE);
  EXPECT_EQ(sndPlaySoundW(nullptr, 0), TRUE) << "no file: stop the sound playing";
  EXPECT_EQ(requests,
            (std::vector<Request>{{u"\\Windows\\x.wav", SND_ASYNC | SND_NODEFAULT}, {u"", 0}}));

  // A device without a speaker drops requests, and the game plays on.
  platform::SetSoundSink({});
  EXPECT_EQ(sndPlaySoundW(u"\\Windows\\x.wav", SND_ASYNC), FALSE);
  state.soundOn = 1;
  PlaySoundEffect(state, SOUND_ERASE);
  EXPECT_EQ(sndPlaySoundW(nullptr, 0), FALSE);
  EXPECT_EQ(requests.size(), 2u);
}

}  // namespace
