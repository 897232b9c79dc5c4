/*
 * Turns the text of an XML property list into a ParticleConfig. parseParticleConfig first flattens
 * the dictionary into a map of strings; a Reader then converts the entries by key into a local
 * config, and checks on emitter type, particle count and blend factors follow. An embedded picture
 * is decoded from base64 and, if compressed, inflated. The result is moved to the caller's config
 * at the very end, so a failure leaves that untouched and explains itself in error.
 */
#include "engine/render/particle_config.h"

#include <GLES2/gl2.h>
#include <pugixml.hpp>
#include <zlib.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

using Values = std::map<std::string, std::string>;

// No setting of an effect (counts, seconds, points, degrees, colours, blend factors) comes near
// this; a value beyond it is a broken file, and refusing it keeps every later conversion and
// product of two settings finite and defined.
constexpr float kLargestMagnitude = 1e6f;

// std::from_chars for a float. The web build's C++ library has no floating-point from_chars, so
// there the same rules (no leading space, '+' or hexadecimal) are kept around strtof.
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
#if defined(__EMSCRIPTEN__)
    // The minus is stepped over so that "-0x10" is refused as well as "0x10"; strtof would accept
    // both.
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    const bool refused = first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+' ||
                         (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
    if (refused) return {first, std::errc::invalid_argument};
    // strtof needs a terminated string, which a pair of pointers does not promise.
    const std::string text(first, last);
    char* end = nullptr;
    // strtof sets errno on failure but does not clear it on success, so an old ERANGE would be
    // taken for this number's.
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // The stop position is carried from the copy back into the caller's range, where
    // Reader::number compares it with the end of the text.
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
#else
    return std::from_chars(first, last, value);
#endif
}

// Collects six bits per character and gives out a byte whenever eight are ready. For "TQ==", T is
// 19 and Q is 16, twelve bits together: the upper eight make 0x4D, and the four left over are
// dropped at the "=". Spaces, tabs and line breaks are skipped; another character outside the
// alphabet fails the whole text, and out may then hold a partial result.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    out.clear();
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=' ) break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        int v = value(c);
        if (v < 0) return false;
        // At most six bits are waiting here, so the 32-bit buffer has room; bits shifted out at
        // the top were already written.
        buffer = (buffer << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

// Inflates gzip or zlib data; data that is neither is returned as it is (a plain PNG).
bool inflateIfCompressed(std::vector<uint8_t>& data) {
    bool gzip = data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B;
    // A zlib header has 8 (deflate) in the low four bits of its first byte and, read as a 16-bit
    // number, divides by 31: 0x78 0x9C is 30876, or 31 times 996. A PNG begins with 0x89, whose
    // low bits are 9, so it passes through unchanged.
    bool zlib = data.size() >= 2 && (data[0] & 0x0F) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
    if (!gzip && !zlib) return true;
    z_stream stream{};
    // 15 asks for the largest window, and adding 32 lets zlib tell gzip from zlib headers itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    stream.next_in = data.data();
    stream.avail_in = uInt(data.size());
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        // Data cut short ends here: with no input left inflate reports Z_BUF_ERROR, so the loop
        // cannot run forever.
        if (result != Z_OK && result != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // Output is limited to 64 MiB, since a small input can expand enormously; the code set
        // here makes the test after the loop fail.
        if (out.size() > (64u << 20)) { result = Z_MEM_ERROR; break; }
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) return false;
    data.swap(out);
    return true;
}

// Looks settings up by key and converts them. An absent key succeeds and leaves the caller's
// value, so the defaults of ParticleConfig stand. The class holds references, so the map and the
// error string must outlive it.
class Reader {
public:
    Reader(const Values& values, std::string& error) : values_(values), error_(error) {}

    // Reads a number if present; a present key with a non-number is an error.
    bool number(const char* key, float& out) {
        auto it = values_.find(key);
        if (it == values_.end()) return true;
        const std::string& text = it->second;
        float value = 0.f;
        auto [end, ec] = floatFromChars(text.data(), text.data() + text.size(), value);
        // "1e7" converts without trouble but exceeds the limit, and "inf" lands here as well.
        if (ec == std::errc::result_out_of_range || (ec == std::errc() && std::fabs(value) > kLargestMagnitude)) {
            error_ = std::string("key \"") + key + "\" is out of range: \"" + text + "\"";
            return false;
        }
        // The end test refuses trailing text such as "1.5s", where 1.5 parses and the s remains.
        // NaN slips past the comparison above and is caught by isfinite.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
            error_ = std::string("key \"") + key + "\" is not a number: \"" + text + "\"";
            return false;
        }
        out = value;
        return true;
    }
    // Within kLargestMagnitude, so the conversion to int is always defined.
    bool integer(const char* key, int& out) {
        float value = float(out);
        if (!number(key, value)) return false;
        // Truncates toward zero: "12.9" becomes 12.
        out = int(value);
        return true;
    }
    bool flag(const char* key, bool& out) {
        auto it = values_.find(key);
        // Text other than "true" or "1" counts as false, not as an error; the constant result lets
        // the call join the chain of reads.
        if (it != values_.end()) out = it->second == "true" || it->second == "1";
        return true;
    }
    bool color(const char* prefix, Color4F& out) {
        std::string p(prefix);
        return number((p + "Red").c_str(), out.r) && number((p + "Green").c_str(), out.g) &&
               number((p + "Blue").c_str(), out.b) && number((p + "Alpha").c_str(), out.a);
    }
    std::string text(const char* key) const {
        auto it = values_.find(key);
        return it == values_.end() ? std::string() : it->second;
    }

private:
    const Values& values_;
    std::string& error_;
};

bool isBlendFactor(int value) {
    switch (value) {
        case GL_ZERO: case GL_ONE: case GL_SRC_COLOR: case GL_ONE_MINUS_SRC_COLOR: case GL_SRC_ALPHA:
        case GL_ONE_MINUS_SRC_ALPHA: case GL_DST_ALPHA: case GL_ONE_MINUS_DST_ALPHA: case GL_DST_COLOR:
        case GL_ONE_MINUS_DST_COLOR: case GL_SRC_ALPHA_SATURATE:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool parseParticleConfig(const std::string& xml, ParticleConfig& out, std::string& error) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
        return false;
    }
    pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict) dict = document.child("dict");
    if (!dict) {
        error = "no <plist><dict> at the top";
        return false;
    }
    Values values;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (!value) break;
        std::string type = value.name();
        // The true and false elements carry no text, so the element's name is stored as the value.
        // A repeated key keeps its last value.
        if (type == "true" || type == "false") values[key.text().get()] = type;
        else values[key.text().get()] = value.text().get();
    }

    ParticleConfig c;
    Reader r(values, error);
    int emitterType = 0;
    float blendSource = float(GL_ONE), blendDestination = float(GL_ONE_MINUS_SRC_ALPHA);
    // The chain stops at the first bad key, so error names that one.
    bool ok = r.integer("emitterType", emitterType) && r.integer("maxParticles", c.maxParticles) &&
              r.number("duration", c.duration) && r.number("particleLifespan", c.life) &&
              r.number("particleLifespanVariance", c.lifeVariance) && r.number("angle", c.angle) &&
              r.number("angleVariance", c.angleVariance) && r.number("sourcePositionx", c.sourcePosition.x) &&
              r.number("sourcePositiony", c.sourcePosition.y) &&
              r.number("sourcePositionVariancex", c.sourcePositionVariance.x) &&
              r.number("sourcePositionVariancey", c.sourcePositionVariance.y) &&
              r.color("startColor", c.startColor) && r.color("startColorVariance", c.startColorVariance) &&
              r.color("finishColor", c.finishColor) && r.color("finishColorVariance", c.finishColorVariance) &&
              r.number("startParticleSize", c.startSize) && r.number("startParticleSizeVariance", c.startSizeVariance) &&
              r.number("finishParticleSize", c.finishSize) &&
              r.number("finishParticleSizeVariance", c.finishSizeVariance) && r.number("rotationStart", c.startSpin) &&
              r.number("rotationStartVariance", c.startSpinVariance) && r.number("rotationEnd", c.endSpin) &&
              r.number("rotationEndVariance", c.endSpinVariance) && r.number("gravityx", c.gravity.x) &&
              r.number("gravityy", c.gravity.y) && r.number("speed", c.speed) &&
              r.number("speedVariance", c.speedVariance) && r.number("radialAcceleration", c.radialAcceleration) &&
              r.number("radialAccelVariance", c.radialAccelerationVariance) &&
              r.number("tangentialAcceleration", c.tangentialAcceleration) &&
              r.number("tangentialAccelVariance", c.tangentialAccelerationVariance) &&
              r.flag("rotationIsDir", c.rotationIsDirection) && r.number("maxRadius", c.maxRadius) &&
              r.number("maxRadiusVariance", c.maxRadiusVariance) && r.number("minRadius", c.minRadius) &&
              r.number("minRadiusVariance", c.minRadiusVariance) && r.number("rotatePerSecond", c.rotatePerSecond) &&
              r.number("rotatePerSecondVariance", c.rotatePerSecondVariance) &&
              r.number("blendFuncSource", blendSource) && r.number("blendFuncDestination", blendDestination);
    if (!ok) return false;
    // Checked before the cast, so that the enum holds one of its two named values.
    if (emitterType != 0 && emitterType != 1) {
        error = "key \"emitterType\" must be 0 (gravity) or 1 (radius)";
        return false;
    }
    c.emitterType = ParticleConfig::EmitterType(emitterType);
    if (c.maxParticles < 0 || c.maxParticles > 100000) {
        error = "key \"maxParticles\" is out of range";
        return false;
    }
    if (!isBlendFactor(int(blendSource)) || !isBlendFactor(int(blendDestination))) {
        error = "keys \"blendFuncSource\"/\"blendFuncDestination\" are not blend factors";
        return false;
    }
    // Files describe blending for straight-alpha textures; our textures are premultiplied, so
    // a source factor of SRC_ALPHA is already applied to the colour and becomes ONE.
    uint32_t source = uint32_t(blendSource);
    if (source == GL_SRC_ALPHA) source = GL_ONE;
    c.blend = {source, uint32_t(blendDestination)};
    c.textureFileName = r.text("textureFileName");
    std::string embedded = r.text("textureImageData");
    if (!embedded.empty()) {
        if (!decodeBase64(embedded, c.textureImageData) || !inflateIfCompressed(c.textureImageData)) {
            error = "key \"textureImageData\" is not base64 image data";
            return false;
        }
    }
    out = std::move(c);
    return true;
}

bool loadParticleConfig(const std::string& fileName, ParticleConfig& config, std::string& error) {
    // The message omits the file name; ParticleSystem::create adds it when logging.
    std::optional<std::string> xml = FileUtils::instance().tryReadFile(fileName);
    if (!xml) {
        error = "cannot open file";
        return false;
    }
    return parseParticleConfig(*xml, config, error);
}

}  // namespace engine
