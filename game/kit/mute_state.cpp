/*
 * Turns the two mute flags into engine volumes and button pictures: a true flag means muted, so
 * each toggle flips its flag before applying the volume, and the picture functions read that same
 * flag.
 */
#include "game/kit/mute_state.h"

#include "engine/audio/audio_engine.h"
#include "game/kit/globals.h"

namespace game {

void applyEffectsVolume() {
    engine::AudioEngine::instance().setEffectsVolume(isSoundOnOff ? 0.0f : kEffectsVolumeOn);
}

void applyMusicVolume() {
    engine::AudioEngine::instance().setBackgroundMusicVolume(isMusicOnOff ? 0.0f : kMusicVolumeOn);
}

void toggleSoundMute() {
    isSoundOnOff = !isSoundOnOff;
    applyEffectsVolume();
}

void toggleMusicMute() {
    isMusicOnOff = !isMusicOnOff;
    applyMusicVolume();
}

const char* soundButtonImage() { return isSoundOnOff ? "Mute.png" : "Sound.png"; }
const char* musicButtonImage() { return isMusicOnOff ? "Music_off.png" : "Music_on.png"; }

}  // namespace game
