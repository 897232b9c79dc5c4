// The length of an MP3 file read from its frame headers, without decoding it: the frames are
// walked from the first one (after an ID3v2 tag) to the last whole one, and a leading Xing or
// Info frame (the encoder's table, which holds no sound) is not counted. When that frame carries
// the encoder's delay and padding (a LAME tag), they are taken off, as a gapless decoder (the
// browser's, or mpg123 under SDL_mixer) takes them off.
#pragma once

#include <string_view>

namespace engine {

struct Mp3Frames {
    int frames = 0;          // frames of sound
    int samplesPerFrame = 0; // 1152 for MPEG-1 Layer III, 576 for MPEG-2 and 2.5
    int sampleRate = 0;      // of the first frame
    int delay = 0;           // samples the encoder put before the sound, and after it
    int padding = 0;
    // (frames x samplesPerFrame - delay - padding) / sampleRate; 0 when no frame was found.
    double seconds() const;
};

// No frame found (an empty file, or one that is not MP3) gives frames == 0.
Mp3Frames scanMp3Frames(std::string_view bytes);

}  // namespace engine
