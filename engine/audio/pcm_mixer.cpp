/*
 * Sums the effect voices and the music voice into a float buffer, stepping each through its sound
 * by a fixed-point position. The control calls change voices under one mutex; `mix` only tries
 * that mutex, then has `addVoice` read the same voices, move them on and clear `active` at a
 * sound's end. Calls such as `play`, `stop` and `setMusic` move the old sound into a local
 * declared outside the locked block, so a last reference is dropped after unlocking. A sound still
 * being written meets the mixer through two atomics: its writer stores samples, then publishes the
 * count that `addVoice` must stay below.
 */
#include "engine/audio/pcm_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kFractionBits = 32;
constexpr uint64_t kFractionMask = (uint64_t{1} << kFractionBits) - 1;
constexpr float kFractionScale = 1.0f / static_cast<float>(uint64_t{1} << kFractionBits);

// NaN is tested first because `std::clamp` would hand it back unchanged, and one NaN level would
// spoil the whole sum.
float clampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }
float clampPan(float pan) { return std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f); }

}  // namespace

// `samples_` has to stay declared before `data_` and the counts, which are initialised from it.
// `written_` starts equal to `frames_`, so a voice never waits on a whole sound.
PcmSound::PcmSound(std::vector<int16_t> stereoFrames, int sampleRate)
    : samples_(std::move(stereoFrames)),
      data_(samples_.data()),
      frames_(samples_.size() / 2),
      written_(samples_.size() / 2),
      rate_(sampleRate) {}

PcmSound::PcmSound(size_t frameCount, int sampleRate)
    : writing_(new int16_t[2 * frameCount]), data_(writing_.get()), frames_(frameCount), written_(0), rate_(sampleRate) {}

std::shared_ptr<PcmSound> PcmSound::toBeWritten(size_t frameCount, int sampleRate) {
    return std::shared_ptr<PcmSound>(new PcmSound(frameCount, sampleRate));
}

// Only one writer may call this, as the count is loaded and stored in two steps. The addition is
// capped at the room left: with 90 of 100 frames written, `commit(20)` adds 10. The release store
// makes the samples visible to a thread that acquires the new count.
void PcmSound::commit(size_t frames) {
    const size_t written = writtenFrames();
    written_.store(written + std::min(frames, frameCount() - written), std::memory_order_release);
}

// Shrinks the length to the written count: 300 frames written of 1000 leave a sound of 300, which
// `addVoice` then ends or loops as a whole one.
void PcmSound::finish() { frames_.store(writtenFrames(), std::memory_order_release); }

double PcmSound::seconds() const { return rate_ > 0 ? static_cast<double>(frameCount()) / rate_ : 0.0; }

// Together with the check in `setOutputRate`, this keeps the rate positive, which `addVoice`
// relies on when dividing by it.
PcmMixer::PcmMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 48000) {}

void PcmMixer::setOutputRate(int rate) {
    if (rate <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    outputRate_ = rate;
}

int PcmMixer::outputRate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return outputRate_;
}

int PcmMixer::channelCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(voices_.size());
}

void PcmMixer::setChannelCount(int count) {
    const size_t size = static_cast<size_t>(std::max(count, 0));
    // The new table is allocated before the lock is taken and the old one freed after it is
    // given back, so that the lock is held only for copying the voices across.
    std::vector<Voice> resized;
    // `kept` is at most `size`, so this reserve covers both the assign and the resize below, and
    // neither allocates under the lock.
    resized.reserve(size);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const size_t kept = std::min(size, voices_.size());
        resized.assign(voices_.begin(), voices_.begin() + static_cast<std::ptrdiff_t>(kept));
        resized.resize(size);
        voices_.swap(resized);
    }
}

// The pointer is good only while the lock is held, since `setChannelCount` and `clear` swap the
// table away.
PcmMixer::Voice* PcmMixer::voice(int channel) {
    return channel >= 0 && channel < static_cast<int>(voices_.size()) ? &voices_[static_cast<size_t>(channel)]
                                                                       : nullptr;
}

const PcmMixer::Voice* PcmMixer::voice(int channel) const { return const_cast<PcmMixer*>(this)->voice(channel); }

bool PcmMixer::play(int channel, std::shared_ptr<const PcmSound> sound, bool loop, float pan, float volume) {
    if (!sound) return false;
    std::shared_ptr<const PcmSound> replaced;  // freed after the lock is given back
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Voice* v = voice(channel);
        if (!v) return false;
        // Taken out first, because overwriting the voice would otherwise release the old sound
        // under the lock.
        replaced = std::move(v->sound);
        *v = Voice{std::move(sound), 0, true, loop, false, clampVolume(volume), clampPan(pan)};
    }
    return true;
}

// The voice goes back to its defaults, so afterwards `volume` reads 1 for this channel and a pause
// is forgotten.
void PcmMixer::stop(int channel) {
    std::shared_ptr<const PcmSound> stopped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Voice* v = voice(channel);
        if (!v) return;
        stopped = std::move(v->sound);
        *v = Voice{};
    }
}

void PcmMixer::stopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& voice : voices_) voice = Voice{};
}

// `active` is left alone, so the voice still counts as playing. On an idle channel the flag has no
// lasting effect: `play` clears it.
void PcmMixer::pause(int channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = voice(channel)) v->paused = true;
}

void PcmMixer::resume(int channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = voice(channel)) v->paused = false;
}

bool PcmMixer::isPlaying(int channel) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = voice(channel);
    return v && v->active;
}

void PcmMixer::setVolume(int channel, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = voice(channel)) v->volume = clampVolume(volume);
}

float PcmMixer::volume(int channel) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = voice(channel);
    return v ? v->volume : 0.0f;
}

void PcmMixer::setMusic(std::shared_ptr<const PcmSound> music) {
    std::shared_ptr<const PcmSound> previous;
    Voice stopped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The music voice and `heldMusic_` each own a reference, so both are taken out here and
        // dropped after the lock.
        std::swap(stopped, music_);
        previous = std::move(heldMusic_);
        heldMusic_ = std::move(music);
    }
}

bool PcmMixer::playMusic(bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!heldMusic_) return false;
    // The voice shares the held sound, so it can be played again later. Whatever it replaces is
    // that same sound or none, since `setMusic` and `clear` empty the voice; no sound is freed
    // here.
    music_ = Voice{heldMusic_, 0, true, loop, false, musicVolume_, 0.0f};
    return true;
}

void PcmMixer::stopMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Sound and position stay in the voice, but `resumeMusic` does not bring it back; `playMusic`
    // starts again from frame 0.
    music_.active = false;
}

void PcmMixer::pauseMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    music_.paused = true;
}

void PcmMixer::resumeMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    music_.paused = false;
}

bool PcmMixer::isMusicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return music_.active;
}

void PcmMixer::setMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    musicVolume_ = clampVolume(volume);
    // Kept in both places because `setMusic` resets the voice to volume 1, while `playMusic` takes
    // its level from `musicVolume_`.
    music_.volume = musicVolume_;
}

double PcmMixer::musicSeconds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return heldMusic_ ? heldMusic_->seconds() : 0.0;
}

void PcmMixer::clear() {
    std::vector<Voice> voices;
    Voice music;
    std::shared_ptr<const PcmSound> heldMusic;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The channel table itself goes, so `play` returns false until `setChannelCount` is called
        // again. The output rate and music volume stay.
        voices.swap(voices_);
        std::swap(music, music_);
        heldMusic = std::move(heldMusic_);
    }
}

void PcmMixer::addVoice(Voice& voice, float* out, int32_t frames) const {
    if (!voice.active || voice.paused) return;
    const PcmSound* pcm = voice.sound.get();
    // Each count is read once per buffer, so a `commit` or `finish` during the mixing may show
    // only in the next one.
    const uint64_t total = pcm ? pcm->frameCount() : 0;
    // This also keeps `end` above zero for the modulo operations below.
    if (total == 0 || pcm->sampleRate() <= 0) {
        voice.active = false;
        return;
    }
    // All of a whole sound; of one still being written, the frames published so far.
    const uint64_t written = pcm->writtenFrames();
    // One output frame moves the voice on by the sound's rate over the output's: exactly one
    // frame when they agree, so that a sound at the device's rate is played sample for sample.
    const uint64_t step = (static_cast<uint64_t>(pcm->sampleRate()) << kFractionBits) /
                          static_cast<uint64_t>(outputRate_);
    const uint64_t end = total << kFractionBits;
    // Balance panning: the far side fades, the near side stays.
    const float left = voice.volume * std::min(1.0f, 1.0f - voice.pan) / 32768.0f;
    // Pan -0.25 gives left min(1, 1.25) = 1 and right 0.75. The division brings 16-bit samples to
    // the range -1 to just under 1.
    const float right = voice.volume * std::min(1.0f, 1.0f + voice.pan) / 32768.0f;
    const int16_t* data = pcm->samples();
    if (voice.position >= end) {
        // The sound was ended short of where the voice had got to (its writer stopped early).
        if (!voice.loop) {
            voice.active = false;
            return;
        }
        // A looped voice at frame 500 of a sound ended at 300 goes on from frame 200.
        voice.position %= end;
    }
    for (int32_t i = 0; i < frames; ++i) {
        // A 22050 Hz sound on a 44100 Hz output steps by half a frame: positions 0, 0.5, 1 read
        // frames 0, 0, 1, the second blended halfway.
        const uint64_t frame = voice.position >> kFractionBits;
        // A frame and the one after it (for the interpolation) must be written to be played.
        if (written < total && frame + 1 >= written) return;
        // With 300 of 1000 frames written, frame 298 is the last to get here; at 299 the voice
        // returns with its position unchanged and adds nothing to the rest of the buffer.
        float l = data[2 * frame];
        float r = data[2 * frame + 1];
        if (const uint64_t fraction = voice.position & kFractionMask) {
            // Between two frames (a sound at another rate): the next one is the first again when
            // looped, the last held when not.
            const uint64_t next = frame + 1 < total ? frame + 1 : (voice.loop ? 0 : frame);
            const float t = static_cast<float>(fraction) * kFractionScale;
            l += (static_cast<float>(data[2 * next]) - l) * t;
            r += (static_cast<float>(data[2 * next + 1]) - r) * t;
        }
        out[2 * i] += l * left;
        out[2 * i + 1] += r * right;
        voice.position += step;
        if (voice.position >= end) {
            if (!voice.loop) {
                voice.active = false;
                return;
            }
            // The modulo keeps the part beyond the end, so loops do not drift: 100.5 in a
            // 100-frame sound becomes 0.5. It also holds when one step is longer than the sound.
            voice.position %= end;
        }
    }
}

bool PcmMixer::mix(float* out, int32_t frames) {
    if (!out || frames <= 0) return true;
    const size_t samples = 2 * static_cast<size_t>(frames);
    // Cleared before the lock is tried: a failed try leaves silence, and a successful one gives
    // `addVoice` zeros to add to.
    std::fill(out, out + samples, 0.0f);
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    addVoice(music_, out, frames);
    for (Voice& voice : voices_) addVoice(voice, out, frames);
    // Clamping waits until all voices are in, so that opposite signs cancel first: 0.8 + 0.8 - 0.7
    // gives 0.9, not 0.3.
    for (size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    return true;
}

}  // namespace engine
