// Muting is carried only by the audio engine's volumes: effects 0 or 1.0, music 0 or 0.12, as
// the flags isSoundOnOff and isMusicOnOff say.
#pragma once

namespace game {

// Sets the effects volume from isSoundOnOff.
void applyEffectsVolume();
// Sets the music volume from isMusicOnOff.
void applyMusicVolume();

}  // namespace game
