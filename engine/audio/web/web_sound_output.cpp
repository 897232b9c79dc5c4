/*
 * Plays effects and music through the browser's Web Audio by calling functions written in
 * JavaScript, which know each sound by an integer id. Loading counts the MP3's frames first, so
 * that a file with none is refused and a length is known before the browser has decoded anything.
 * The channel list here mirrors the browser's: it keeps each sound alive while its channel may use
 * it, and remembers volumes. Since the last owner of a sound releases its id, channels and music
 * are stopped or replaced in the browser before their sound is let go.
 */
#include "engine/audio/web/web_sound_output.h"

#include <algorithm>

#include "engine/audio/web/mp3_frames.h"

// The browser's side, in web_audio.js.
extern "C" {
int web_audio_open();
void web_audio_close();
int web_audio_load(const char* name, const char* bytes, int length);
double web_audio_seconds(int id);
void web_audio_release(int id);
void web_audio_play(int channel, int id, int loop, float pan, float volume);
void web_audio_stop(int channel);
void web_audio_pause(int channel);
void web_audio_resume(int channel);
int web_audio_is_playing(int channel, double fallbackSeconds);
void web_audio_set_volume(int channel, float volume);
void web_audio_music_play(int id, int loop);
void web_audio_music_stop();
void web_audio_music_pause();
void web_audio_music_resume();
int web_audio_music_is_playing(double fallbackSeconds);
void web_audio_music_set_volume(float volume);
}

namespace engine {
namespace {

// A sound handed to the browser: its id there, and its length from the frames until the
// browser has decoded it.
class WebSound : public LoadedSound {
public:
    WebSound(int id, double framesSeconds) : id_(id), framesSeconds_(framesSeconds) {}
    ~WebSound() override { web_audio_release(id_); }
    // Asks the browser anew on each call, so the result can change once decoding ends: 1000 frames
    // of 1152 samples at 44100 Hz, with no delay or padding, read as 26.12 s until then.
    double seconds() const override {
        const double decoded = web_audio_seconds(id_);
        return decoded > 0.0 ? decoded : framesSeconds_;
    }
    int id() const { return id_; }

private:
    int id_;
    double framesSeconds_;
};

// Null both for an empty pointer and for a sound made by another output; callers refuse the two
// alike.
const WebSound* asWebSound(const std::shared_ptr<LoadedSound>& sound) { return dynamic_cast<const WebSound*>(sound.get()); }

}  // namespace

std::unique_ptr<SoundOutput> createPlatformSoundOutput() { return std::make_unique<WebSoundOutput>(); }

WebSoundOutput::~WebSoundOutput() { close(); }

bool WebSoundOutput::open() {
    if (open_) return true;
    if (!web_audio_open()) {
        error_ = "this browser has no Web Audio";
        return false;
    }
    open_ = true;
    return true;
}

void WebSoundOutput::close() {
    if (!open_) return;
    web_audio_close();
    // Sounds owned only here are released by these two steps, so web_audio_release must still
    // accept ids after web_audio_close.
    channels_.clear();
    music_.reset();
    open_ = false;
}

std::shared_ptr<LoadedSound> WebSoundOutput::loadSound(const std::string& name, std::string bytes) {
    const Mp3Frames frames = scanMp3Frames(bytes);
    if (frames.frames == 0) {
        error_ = "\"" + name + "\" is not an MP3 file";
        return nullptr;
    }
    // `bytes` dies when this function returns, so the browser's side must have taken what it needs
    // by the end of the call.
    const int id = web_audio_load(name.c_str(), bytes.data(), int(bytes.size()));
    return std::make_shared<WebSound>(id, frames.seconds());
}

void WebSoundOutput::setChannelCount(int count) {
    count = std::max(0, count);
    // Going from 8 channels to 5 stops 5, 6 and 7 before the resize drops their sounds; growing
    // skips the loop.
    for (int channel = count; channel < int(channels_.size()); ++channel) web_audio_stop(channel);
    channels_.resize(std::size_t(count));
}

bool WebSoundOutput::play(int channel, std::shared_ptr<LoadedSound> sound, bool loop, float pan, float volume) {
    const WebSound* web = asWebSound(sound);
    if (!valid(channel) || !web) {
        error_ = web ? "no such channel" : "the sound was not loaded by this output";
        return false;
    }
    web_audio_play(channel, web->id(), loop ? 1 : 0, pan, volume);
    // Assigned only after the browser has switched over, because this may release the sound the
    // channel held before. `web` points into `sound`, so its id is read before the move.
    channels_[std::size_t(channel)] = Channel{std::move(sound), volume};
    return true;
}

void WebSoundOutput::stop(int channel) {
    if (!valid(channel)) return;
    web_audio_stop(channel);
    channels_[std::size_t(channel)].sound.reset();
}

void WebSoundOutput::stopAll() {
    for (int channel = 0; channel < int(channels_.size()); ++channel) stop(channel);
}

void WebSoundOutput::pause(int channel) {
    if (valid(channel)) web_audio_pause(channel);
}

void WebSoundOutput::resume(int channel) {
    if (valid(channel)) web_audio_resume(channel);
}

bool WebSoundOutput::isPlaying(int channel) const {
    if (!valid(channel)) return false;
    const Channel& slot = channels_[std::size_t(channel)];
    if (!slot.sound) return false;
    // A sound played to its end stays in its slot, so a filled slot proves nothing and the browser
    // decides, given the best length known so far.
    return web_audio_is_playing(channel, slot.sound->seconds()) != 0;
}

void WebSoundOutput::setVolume(int channel, float volume) {
    if (!valid(channel)) return;
    web_audio_set_volume(channel, volume);
    channels_[std::size_t(channel)].volume = volume;
}

// Returns the exact value last set, without rounding; stopping a channel leaves it unchanged.
float WebSoundOutput::volume(int channel) const { return valid(channel) ? channels_[std::size_t(channel)].volume : 0.f; }

bool WebSoundOutput::loadMusic(const std::string& name, std::string bytes) {
    if (!open_) {
        error_ = "the sound output is closed";
        return false;
    }
    std::shared_ptr<LoadedSound> music = loadSound(name, std::move(bytes));
    // A file that cannot be loaded leaves the current music held and playing.
    if (!music) return false;
    web_audio_music_stop();
    music_ = std::move(music);
    return true;
}

bool WebSoundOutput::playMusic(bool loop) {
    const WebSound* web = asWebSound(music_);
    if (!open_ || !web) {
        error_ = "no music is loaded";
        return false;
    }
    web_audio_music_play(web->id(), loop ? 1 : 0);
    return true;
}

void WebSoundOutput::stopMusic() {
    // `music_` is kept, so `playMusic` can start it again without another load.
    if (open_) web_audio_music_stop();
}

void WebSoundOutput::pauseMusic() {
    if (open_) web_audio_music_pause();
}

void WebSoundOutput::resumeMusic() {
    if (open_) web_audio_music_resume();
}

bool WebSoundOutput::isMusicPlaying() const {
    return open_ && music_ && web_audio_music_is_playing(music_->seconds()) != 0;
}

void WebSoundOutput::setMusicVolume(float volume) {
    if (open_) web_audio_music_set_volume(volume);
}

double WebSoundOutput::musicSeconds() const { return music_ ? music_->seconds() : 0.0; }

}  // namespace engine
