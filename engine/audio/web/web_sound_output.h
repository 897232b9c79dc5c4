// The browser's sound output: Web Audio, with MP3 decoded by the browser (web_audio.js holds
// the browser's side and says how what is heard follows the game).
//
// Decoding in the browser is asynchronous: a sound is handed over at once and plays as soon as
// it is decoded. Its length is known at once all the same: until the browser has decoded it,
// it is read from the MP3 frames themselves (mp3_frames.h), the same count of samples the
// browser's decoder gives.
//
// Until the page's first touch the browser keeps the page silent; the game does not notice:
// everything it plays goes on on its timeline and is heard from where it is at that touch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_output.h"

namespace engine {

class WebSoundOutput : public SoundOutput {
public:
    WebSoundOutput() = default;
    ~WebSoundOutput() override;

    bool open() override;
    void close() override;
    std::string lastError() const override { return error_; }

    std::shared_ptr<LoadedSound> loadSound(const std::string& name, std::string bytes) override;
    int channelCount() const override { return int(channels_.size()); }
    void setChannelCount(int count) override;
    bool play(int channel, std::shared_ptr<LoadedSound> sound, bool loop, float pan, float volume) override;
    void stop(int channel) override;
    void stopAll() override;
    void pause(int channel) override;
    void resume(int channel) override;
    bool isPlaying(int channel) const override;
    void setVolume(int channel, float volume) override;
    float volume(int channel) const override;

    bool loadMusic(const std::string& name, std::string bytes) override;
    bool playMusic(bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    double musicSeconds() const override;

private:
    struct Channel {
        std::shared_ptr<LoadedSound> sound;  // what it plays (kept alive while it does)
        float volume = 1.0f;
    };
    bool valid(int channel) const { return open_ && channel >= 0 && channel < int(channels_.size()); }

    bool open_ = false;
    std::string error_;
    std::vector<Channel> channels_;
    std::shared_ptr<LoadedSound> music_;
};

}  // namespace engine
