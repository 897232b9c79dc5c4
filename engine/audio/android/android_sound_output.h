// The sound output of an Android device: one AAudio stream (stereo, float, the device's rate)
// whose data callback asks the mixer (pcm_mixer.h) for the effect channels and the music. Sounds
// are decoded whole to PCM when loaded (media_decoder.h) and resampled to the stream's rate, so
// the callback only adds numbers; the voices, the music and every call on them are the
// MixingSoundOutput's (mixing_sound_output.h). This class holds the stream and the decoder.
//
// When the stream is disconnected (headphones pulled, device switched) it is opened again on a
// thread of its own, as AAudio asks; what played goes on from where it was. `close` waits for
// such a reopening to end and then closes whatever it opened, so no stream outlives `close`.
//
// Built only for Android (AAudio, Android 8 and later; the decoder needs Android 9).
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>

#include "engine/audio/mixing_sound_output.h"

struct AAudioStreamStruct;

namespace engine {

class AndroidSoundOutput : public MixingSoundOutput {
public:
    AndroidSoundOutput() = default;
    ~AndroidSoundOutput() override;

    bool open() override;
    void close() override;
    // AAudio's pause and start: a paused stream calls back no more until started again.
    void setStreamPaused(bool paused) override;

    // For the stream's error callback: starts reopening the stream on a thread of its own,
    // unless the output is closed or a reopening already runs.
    void onDisconnected();

protected:
    bool decode(const std::string& bytes, DecodedPcm& pcm, std::string& error) override;

private:
    bool openStream();
    void closeStream();
    void reopenAfterDisconnect();

    // Held over opening or closing the stream, so that one thread at a time does it (the game's
    // in open/close, the reopening one); taken before streamMutex_, never after it.
    std::mutex deviceMutex_;
    // Guards the three below, for short reads and writes; never held while a stream is closed
    // (closing waits for the callbacks, and the error callback takes it).
    std::mutex streamMutex_;
    std::condition_variable reopened_;
    AAudioStreamStruct* stream_ = nullptr;
    bool wanted_ = false;      // open() was called and close() not since
    bool reopening_ = false;   // a reopening thread runs
    bool paused_ = false;      // setStreamPaused(true) was called and not undone; a stream
                               // (re)opened meanwhile stays paused
};

}  // namespace engine
