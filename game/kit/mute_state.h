// Muting is carried only by the audio engine's volumes: effects 0 or 1.0, music 0 or 0.12, as
// the flags isSoundOnOff and isMusicOnOff say. The title's buttons and the settings panel's
// both flip the flags through the toggles here.
#pragma once

namespace game {

// Effects volume and music volume when not muted.
constexpr float kEffectsVolumeOn = 1.0f;
constexpr float kMusicVolumeOn = 0.12f;

// Sets the effects volume from isSoundOnOff.
void applyEffectsVolume();
// Sets the music volume from isMusicOnOff.
void applyMusicVolume();

// Flips isSoundOnOff and applies the effects volume.
void toggleSoundMute();
// Flips isMusicOnOff and applies the music volume.
void toggleMusicMute();

// The picture a sound or music button shows for the current flag ("Sound.png" / "Mute.png",
// "Music_on.png" / "Music_off.png").
const char* soundButtonImage();
const char* musicButtonImage();

}  // namespace game
