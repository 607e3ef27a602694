// The four sound effects: each event's wave file, played in the background when sound is on.
#include "shell/sound_effects.h"

#include "platform/sound.h"

namespace {

// The wave files in the device's Windows folder, one for each event, in event order.
constexpr LPCWSTR kSoundFiles[] = {
    u"\\Windows\\Dravik_highscore.wav",
    u"\\Windows\\Dravik_invalidmove.wav",
    u"\\Windows\\Dravik_bomb.wav",
    u"\\Windows\\Dravik_erase.wav",
};
static_assert(sizeof kSoundFiles / sizeof kSoundFiles[0] == SOUND_ERASE + 1);

bool soundsHushed = false;

}  // namespace

void PlaySoundEffect(const GameState& state, SoundEvent event) {
  if (state.soundOn == 0 || soundsHushed) return;
  if (event > SOUND_ERASE) return;
  // Asynchronous alone: a new sound cuts off the one still playing, and nothing waits.
  sndPlaySoundW(kSoundFiles[event], SND_ASYNC);
}

void HushSoundEffects(bool hushed) { soundsHushed = hushed; }
