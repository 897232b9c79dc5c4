/*
 * Turns file bytes into stereo PCM at the mixer's rate and hands it to the mixer, for effects and
 * music alike. Both loaders go through decodeForMixer, which returns null on failure and leaves
 * the reason in lastError. That text is copied in and out under its own lock.
 */
#include "engine/audio/mixing_sound_output.h"

#include <utility>
#include <vector>

namespace engine {

std::string MixingSoundOutput::lastError() const {
    std::lock_guard<std::mutex> lock(errorMutex_);
    return error_;
}

void MixingSoundOutput::setError(std::string error) {
    std::lock_guard<std::mutex> lock(errorMutex_);
    error_ = std::move(error);
}

std::shared_ptr<PcmSound> MixingSoundOutput::decodeForMixer(const std::string& bytes) {
    DecodedPcm pcm;
    std::string error;
    if (!decode(bytes, pcm, error)) {
        setError(error.empty() ? "the sound cannot be decoded" : std::move(error));
        return nullptr;
    }
    const int rate = mixer_.outputRate();
    // The rate is read once, so the resampled frames and the rate stored with them agree.
    std::vector<int16_t> frames = toStereoAt(pcm, rate);
    if (frames.empty()) {
        setError("the sound has no samples");
        return nullptr;
    }
    return std::make_shared<PcmSound>(std::move(frames), rate);
}

std::shared_ptr<LoadedSound> MixingSoundOutput::loadSound(const std::string&, std::string bytes) {
    return decodeForMixer(bytes);
}

bool MixingSoundOutput::play(int channel, std::shared_ptr<LoadedSound> sound, bool loop, float pan, float volume) {
    // The cast gives null both for a null sound and for one made by another kind of output.
    std::shared_ptr<const PcmSound> pcm = std::dynamic_pointer_cast<const PcmSound>(sound);
    if (!pcm) {
        setError("not a sound of this output");
        return false;
    }
    if (!mixer_.play(channel, std::move(pcm), loop, pan, volume)) {
        setError("no such channel");
        return false;
    }
    return true;
}

bool MixingSoundOutput::loadMusic(const std::string&, std::string bytes) {
    std::shared_ptr<const PcmSound> music = decodeForMixer(bytes);
    const bool loaded = music != nullptr;
    // On failure this passes null, so the earlier music is dropped as well and a following
    // playMusic has nothing to play.
    mixer_.setMusic(std::move(music));
    return loaded;
}

bool MixingSoundOutput::playMusic(bool loop) {
    if (!mixer_.playMusic(loop)) {
        setError("no music loaded");
        return false;
    }
    return true;
}

}  // namespace engine
