/*
 * Plays effects through the one audio engine, and keeps a looped sound by an id that the caller
 * owns. Zero means that no loop is held, so the start and stop calls can be repeated without
 * stacking loops or stopping one twice.
 */
#include "game/kit/sounds.h"

#include "engine/audio/audio_engine.h"
#include "engine/render/particle_system.h"

namespace game {

unsigned playEffect(const std::string& file, bool loop) {
    return engine::AudioEngine::instance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void playTapSound() { playEffect("tap.mp3"); }

void startLoopSound(unsigned& id, const std::string& file) {
    // When nothing plays the id stays 0, so the next call tries again.
    if (id == 0) id = playEffect(file, true);
}

void stopLoopSound(unsigned& id) {
    if (id != 0) engine::AudioEngine::instance().stopEffect(id);
    id = 0;
}

void loopSoundWhile(bool on, unsigned& id, const std::string& file) {
    if (on) startLoopSound(id, file);
    else stopLoopSound(id);
}

engine::Node* addSparkleBurst(engine::Node* parent, engine::Vec2 position, int z, float scale) {
    playEffect("object_tap_sparkle.mp3");
    engine::ParticleSystem* burst = engine::ParticleSystem::create("Clean.plist");
    // The sound has been requested by now, whether or not a burst can be shown.
    if (!burst || !parent) return nullptr;
    burst->setPosition(position);
    burst->setScale(scale);
    parent->addChild(burst, z);
    return burst;
}

void addSparkleBursts(engine::Node* parent, std::initializer_list<engine::Vec2> positions, int z) {
    playEffect("object_tap_sparkle.mp3");
    if (!parent) return;
    for (engine::Vec2 position : positions) {
        engine::ParticleSystem* burst = engine::ParticleSystem::create("Clean.plist");
        // Every burst uses the same file, so one failure ends the loop.
        if (!burst) return;
        burst->setPosition(position);
        parent->addChild(burst, z);
    }
}

}  // namespace game
