// The game's four sound effects and the one call that plays them.
#pragma once

#include <cstdint>

#include "engine/record.h"

using SoundEvent = uint32_t;
inline constexpr SoundEvent SOUND_HIGHSCORE = 0;
inline constexpr SoundEvent SOUND_INVALIDMOVE = 1;
inline constexpr SoundEvent SOUND_BOMB = 2;
inline constexpr SoundEvent SOUND_ERASE = 3;

// Plays the event's wave file in the background when the sound option is on and the sounds
// are not hushed; an unknown event plays nothing. Never waits and never fails.
void PlaySoundEffect(const GameState& state, SoundEvent event);
// Hushes every sound effect while `hushed` is true (the window closing settles the game
// unheard), and lets them play again once it is false.
void HushSoundEffects(bool hushed);
