#include "engine/audio/web/mp3_frames.h"

#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

// Layer III bit rates in kbit/s by index, for MPEG-1 and for MPEG-2 and 2.5.
constexpr int kBitRatesMpeg1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1};
constexpr int kBitRatesMpeg2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1};
// Sample rates by index, for MPEG-1, 2 and 2.5.
constexpr int kSampleRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

struct Header {
    int length = 0;           // bytes of the whole frame
    int samples = 0;
    int sampleRate = 0;
    int sideInfoEnd = 0;      // offset past the header, its CRC and the side information
};

uint8_t byteAt(std::string_view bytes, std::size_t at) { return static_cast<uint8_t>(bytes[at]); }

// A Layer III frame header at `at`; false for anything else (other layers, free format).
bool readHeader(std::string_view bytes, std::size_t at, Header& header) {
    if (at + 4 > bytes.size()) return false;
    const uint8_t b1 = byteAt(bytes, at + 1), b2 = byteAt(bytes, at + 2), b3 = byteAt(bytes, at + 3);
    if (byteAt(bytes, at) != 0xFF || (b1 & 0xE0) != 0xE0) return false;
    const int version = (b1 >> 3) & 3;  // 0: MPEG-2.5, 1: reserved, 2: MPEG-2, 3: MPEG-1
    const int layer = (b1 >> 1) & 3;    // 1: Layer III
    if (version == 1 || layer != 1) return false;
    const bool mpeg1 = version == 3;
    const int bitRate = (mpeg1 ? kBitRatesMpeg1 : kBitRatesMpeg2)[b2 >> 4];
    const int rateIndex = (b2 >> 2) & 3;
    if (bitRate <= 0 || rateIndex == 3) return false;
    header.sampleRate = kSampleRates[mpeg1 ? 0 : (version == 2 ? 1 : 2)][rateIndex];
    const int padding = (b2 >> 1) & 1;
    header.samples = mpeg1 ? 1152 : 576;
    header.length = (mpeg1 ? 144000 : 72000) * bitRate / header.sampleRate + padding;
    const bool mono = (b3 >> 6) == 3;
    const bool crc = (b1 & 1) == 0;
    header.sideInfoEnd = 4 + (crc ? 2 : 0) + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    return true;
}

bool tagAt(std::string_view bytes, std::size_t at, std::string_view tag) {
    return at + tag.size() <= bytes.size() && bytes.substr(at, tag.size()) == tag;
}

// The delay and padding of a LAME tag after the Xing or Info table that starts at `table`.
void readEncoderGap(std::string_view bytes, std::size_t table, Mp3Frames& result) {
    if (table + 8 > bytes.size()) return;
    const uint8_t flags = byteAt(bytes, table + 7);
    std::size_t at = table + 8;
    if (flags & 1) at += 4;    // frame count
    if (flags & 2) at += 4;    // byte count
    if (flags & 4) at += 100;  // seek table
    if (flags & 8) at += 4;    // quality
    if (!tagAt(bytes, at, "LAME") || at + 24 > bytes.size()) return;
    const uint32_t gap = (uint32_t(byteAt(bytes, at + 21)) << 16) | (uint32_t(byteAt(bytes, at + 22)) << 8) |
                         byteAt(bytes, at + 23);
    result.delay = int(gap >> 12);
    result.padding = int(gap & 0xFFF);
}

}  // namespace

double Mp3Frames::seconds() const {
    if (frames <= 0 || sampleRate <= 0) return 0.0;
    const double samples = static_cast<double>(frames) * samplesPerFrame - delay - padding;
    return samples > 0 ? samples / sampleRate : 0.0;
}

Mp3Frames scanMp3Frames(std::string_view bytes) {
    Mp3Frames result;
    std::size_t at = 0;
    // An ID3v2 tag: "ID3", version, flags, then its size in four 7-bit bytes.
    if (tagAt(bytes, 0, "ID3") && bytes.size() >= 10) {
        std::size_t size = 0;
        for (int i = 6; i < 10; ++i) size = (size << 7) | (byteAt(bytes, i) & 0x7F);
        const bool footer = (byteAt(bytes, 5) & 0x10) != 0;
        at = 10 + size + (footer ? 10 : 0);
    }
    // The first frame may follow some padding.
    Header header;
    while (at < bytes.size() && !readHeader(bytes, at, header)) ++at;
    bool first = true;
    while (readHeader(bytes, at, header) && at + header.length <= bytes.size()) {
        const std::size_t tableAt = at + header.sideInfoEnd;
        const bool xing = first && (tagAt(bytes, tableAt, "Xing") || tagAt(bytes, tableAt, "Info"));
        const bool table = xing || (first && tagAt(bytes, at + 36, "VBRI"));
        if (first) {
            result.sampleRate = header.sampleRate;
            result.samplesPerFrame = header.samples;
        }
        if (xing) readEncoderGap(bytes, tableAt, result);
        if (!table) ++result.frames;
        first = false;
        at += header.length;
    }
    return result;
}

}  // namespace engine
