#include "game/kit/mute_state.h"

#include "engine/audio/audio_engine.h"
#include "game/app/globals.h"

namespace game {

void applyEffectsVolume() {
    engine::AudioEngine::instance().setEffectsVolume(isSoundOnOff ? 0.0f : kEffectsVolumeOn);
}

void applyMusicVolume() {
    engine::AudioEngine::instance().setBackgroundMusicVolume(isMusicOnOff ? 0.0f : kMusicVolumeOn);
}

}  // namespace game
