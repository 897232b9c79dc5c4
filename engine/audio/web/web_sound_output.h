// The browser's sound output. This first version opens no device: the engine runs silent, as
// on a machine without a sound card, and records what it was asked to play.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/sound_output.h"

namespace engine {

class WebSoundOutput : public SoundOutput {
public:
    bool open() override { return false; }
    void close() override {}
    std::string lastError() const override { return "the page has no sound output yet"; }
    std::shared_ptr<LoadedSound> loadSound(const std::string&, std::string) override { return nullptr; }
    int channelCount() const override { return 0; }
    void setChannelCount(int) override {}
    bool play(int, std::shared_ptr<LoadedSound>, bool, float, float) override { return false; }
    void stop(int) override {}
    void stopAll() override {}
    void pause(int) override {}
    void resume(int) override {}
    bool isPlaying(int) const override { return false; }
    void setVolume(int, float) override {}
    float volume(int) const override { return 0.f; }
    bool loadMusic(const std::string&, std::string) override { return false; }
    bool playMusic(bool) override { return false; }
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    double musicSeconds() const override { return 0.0; }
};

}  // namespace engine
