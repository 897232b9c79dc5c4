// Particle files: what the loader accepts and refuses, and effects that emit, draw and remove
// themselves.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>

#include "engine/render/particle_system.h"
#include "gl_fixture.h"

namespace engine::testing {
namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// Values go in without escaping. The type becomes the element name, so the type "true" with an
// empty value gives an empty true element, the way a property list writes a boolean.
std::string entry(const std::string& key, const std::string& value, const char* type = "real") {
    return "<key>" + key + "</key><" + type + ">" + value + "</" + type + ">";
}

// A short burst: 10 red 8-unit particles standing still, born over 0.1 s, living 0.3 s.
std::string burst(float duration = 0.1f) {
    return plist(entry("maxParticles", "10", "integer") + entry("duration", std::to_string(duration)) +
                 entry("particleLifespan", "0.3") + entry("startParticleSize", "8") +
                 entry("finishParticleSize", "8") + entry("startColorRed", "1") + entry("startColorAlpha", "1") +
                 entry("finishColorRed", "1") + entry("finishColorAlpha", "1") +
                 entry("blendFuncSource", "770", "integer") + entry("blendFuncDestination", "771", "integer"));
}

std::string writeText(const std::string& name, const std::string& text) {
    std::string path = outputDir() + "/" + name;
    // The stream is a temporary that dies at the end of this statement, so the text is flushed and
    // the file closed before the path reaches a loader.
    std::ofstream(path) << text;
    return path;
}

// Three bytes are packed into 24 bits and cut into four 6-bit digits. A short last group is filled
// up with zero bits, and '=' stands for each digit with no data behind it: the single byte 0x4D
// gives n = 0x4D0000, digits 19 and 16, so "TQ==".
std::string base64(const std::vector<uint8_t>& data) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < data.size(); i += 3) {
        uint32_t n = uint32_t(data[i]) << 16;
        if (i + 1 < data.size()) n |= uint32_t(data[i + 1]) << 8;
        if (i + 2 < data.size()) n |= data[i + 2];
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < data.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? digits[n & 63] : '=';
    }
    return out;
}

using ParticleTest = GLTest;

TEST_F(ParticleTest, LoaderReadsTheKeysOfBothEmitterTypes) {
    std::string text = plist(
        entry("emitterType", "1", "integer") + entry("maxParticles", "60", "integer") + entry("duration", "-1") +
        entry("particleLifespan", "1.5") + entry("particleLifespanVariance", "0.5") + entry("angle", "90") +
        entry("angleVariance", "10") + entry("sourcePositionVariancex", "140") + entry("sourcePositionVariancey", "2") +
        entry("startColorGreen", "0.25") + entry("finishColorVarianceAlpha", "0.5") + entry("startParticleSize", "20") +
        entry("finishParticleSize", "-1") + entry("rotationEnd", "180") + entry("gravityx", "3") +
        entry("gravityy", "-9") + entry("speed", "100") + entry("radialAcceleration", "-5") +
        entry("tangentialAccelVariance", "7") + entry("maxRadius", "52") + entry("minRadius", "40") +
        entry("rotatePerSecond", "120") + entry("rotationIsDir", "", "true") +
        entry("blendFuncSource", "770", "integer") + entry("blendFuncDestination", "1", "integer") +
        entry("textureFileName", "particle_dot.png", "string") + "<key>unknownKey</key><string>ignored</string>");
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(parseParticleConfig(text, c, error)) << error;
    EXPECT_EQ(c.emitterType, ParticleConfig::EmitterType::Radius);
    EXPECT_EQ(c.maxParticles, 60);
    EXPECT_FLOAT_EQ(c.duration, -1);
    // 60 particles divided by the 1.5 s lifespan give 40 births a second. Neither the lifespan
    // variance nor the endless duration enters into it.
    EXPECT_FLOAT_EQ(c.emissionRate(), 40.f);
    EXPECT_EQ(c.sourcePositionVariance, Vec2(140, 2));
    EXPECT_FLOAT_EQ(c.startColor.g, 0.25f);
    EXPECT_FLOAT_EQ(c.finishColorVariance.a, 0.5f);
    EXPECT_FLOAT_EQ(c.finishSize, -1);
    EXPECT_EQ(c.gravity, Vec2(3, -9));
    EXPECT_FLOAT_EQ(c.tangentialAccelerationVariance, 7);
    EXPECT_FLOAT_EQ(c.maxRadius, 52);
    EXPECT_TRUE(c.rotationIsDirection);
    // Premultiplied colours already carry their alpha, so applying it again as the source factor
    // would darken the particles.
    EXPECT_EQ(c.blend, BlendFunc::additive) << "source alpha becomes one for premultiplied textures";
    EXPECT_EQ(c.textureFileName, "particle_dot.png");
}

TEST_F(ParticleTest, LoaderRefusesBrokenFilesNamingTheProblem) {
    struct Case {
        const char* name;
        std::string text;
        const char* errorMentions;
    };
    // The oversized numbers test different limits: 1e20 does not fit even a 64-bit integer, 1e300
    // is beyond a float's range of about 3.4e38, and 3e7 fits a float but must still be refused.
    // "inf" is here because common number parsers accept it.
    const Case cases[] = {
        {"not xml", "<plist><dict><key>speed", "not XML"},
        {"no dict", "<plist><array/></plist>", "dict"},
        {"bad number", plist(entry("speed", "fast")), "speed"},
        {"infinite number", plist(entry("angle", "inf")), "angle"},
        {"bad emitter", plist(entry("emitterType", "7", "integer")), "emitterType"},
        {"negative count", plist(entry("maxParticles", "-3", "integer")), "maxParticles"},
        {"bad blend", plist(entry("blendFuncSource", "12345", "integer")), "blendFunc"},
        {"bad image data", plist(entry("textureImageData", "@@@@", "string")), "textureImageData"},
        // Values far beyond any effect's would reach integer conversions and allocations.
        {"huge count", plist(entry("maxParticles", "1e20", "integer")), "maxParticles"},
        {"huge emitter type", plist(entry("emitterType", "1e30", "integer")), "emitterType"},
        {"huge blend factor", plist(entry("blendFuncSource", "1e30", "integer")), "blendFuncSource"},
        {"huge negative blend factor", plist(entry("blendFuncDestination", "-1e20", "integer")), "blendFuncDestination"},
        {"beyond float", plist(entry("particleLifespan", "1e300")), "particleLifespan"},
        {"huge speed", plist(entry("speed", "3e7")), "speed"},
        {"huge colour", plist(entry("startColorRed", "1e20")), "startColorRed"},
    };
    for (const Case& c : cases) {
        ParticleConfig config;
        // 99 is a marker that no case has in its file. If it survives, the parser left the
        // caller's config alone, even where the count itself was the bad entry.
        config.maxParticles = 99;
        std::string error;
        EXPECT_FALSE(parseParticleConfig(c.text, config, error)) << c.name;
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(config.maxParticles, 99) << c.name << ": nothing half-loaded";
    }
}

TEST_F(ParticleTest, EmbeddedGzippedTextureIsDecoded) {
    std::string png = writePng("embedded-source.png", {{kRed, kGreen}});
    std::ifstream in(png, std::ios::binary);
    // The extra parentheses round the first argument keep this from being read as a function
    // declaration.
    std::vector<uint8_t> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> packed(compressBound(uLong(raw.size())));
    // Used in both directions: compress2 takes it as the room available, here the worst case from
    // compressBound, and sets it to the bytes written. Without the resize below, the unused tail
    // would be encoded too.
    uLongf packedSize = uLongf(packed.size());
    // compress2 writes a zlib stream, so that is the wrapper the loader has to unpack here, not a
    // gzip one.
    ASSERT_EQ(compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9), Z_OK);
    packed.resize(packedSize);
    std::string path = writeText("embedded.plist", plist(entry("maxParticles", "1", "integer") +
                                                         entry("textureImageData", base64(packed), "string")));
    ParticleSystem* system = ParticleSystem::create(path);
    ASSERT_TRUE(system->isLoaded());
    ASSERT_TRUE(system->texture());
    EXPECT_EQ(system->texture()->width(), 2);
}

TEST_F(ParticleTest, FiniteEffectEmitsDrawsAndThenRemovesItself) {
    Node* parent = Node::create();
    ParticleSystem* system = ParticleSystem::create(writeText("burst.plist", burst()));
    ASSERT_TRUE(system->isLoaded());
    system->setPosition(20, 20);
    parent->addChild(system);
    // Six steps of 1/60 s bring the effect to 0.1 s, the end of its emission. Even the oldest
    // particle lives 0.3 s, so none has died yet.
    for (int i = 0; i < 6; ++i) system->update(1.f / 60.f);
    EXPECT_GT(system->particleCount(), 0);
    EXPECT_LE(system->particleCount(), 10);
    drawFrame(*renderer(), parent);
    Pixel centre = pixel(20, 20);
    EXPECT_GT(centre[0], 200) << "red particles drawn at the emitter";
    EXPECT_EQ(renderer()->drawCallsLastFrame(), 1) << "all particles in one batch";
    // Emission ends at 0.1 s, the last particle dies by 0.4 s.
    int frames = 0;
    // The limit of 60 frames ends the loop if the effect never detaches itself. The condition
    // reads the system after the step that removes it, so the object has to outlive its removal
    // from the parent.
    while (system->parent() && frames < 60) {
        system->update(1.f / 60.f);
        ++frames;
    }
    EXPECT_EQ(system->parent(), nullptr);
    // With 0.1 s already gone, 12 more frames reach 0.3 s, when the earliest particles are at the
    // end of their life and later ones still have time left.
    EXPECT_GE(frames, 12) << "not removed while particles still live";
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(ParticleTest, EndlessEffectKeepsEmittingAndTotalParticlesCapsIt) {
    Node* parent = Node::create();
    ParticleSystem* system = ParticleSystem::create(writeText("endless.plist", burst(-1)));
    parent->addChild(system);
    system->setTotalParticles(3);
    int most = 0, lastBirthFrame = 0, previous = 0;
    for (int i = 0; i < 300; ++i) {
        system->update(1.f / 60.f);
        most = std::max(most, system->particleCount());
        // Only a rise in the count shows a birth; one in the same step as a death goes unseen. A
        // rise after frame 280 falls in the last 19 frames, about 0.32 s or roughly one lifespan,
        // so dead particles are still being replaced.
        if (system->particleCount() > previous) lastBirthFrame = i;
        previous = system->particleCount();
    }
    EXPECT_EQ(system->parent(), parent);
    EXPECT_EQ(most, 3);
    EXPECT_GT(lastBirthFrame, 280) << "still emitting after five seconds";
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleTest, PositionVarianceSpreadsBirthPoints) {
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(parseParticleConfig(burst(-1), c, error)) << error;
    c.maxParticles = 200;
    // 200 particles with a life of 10 s make 20 births a second, so the 600 steps below, 10 s in
    // all, build up close to the full number.
    c.life = 10;
    c.duration = -1;
    ParticleSystem* system = ParticleSystem::createWithConfig(c, nullptr);
    system->setPosVar({20, 0});
    system->setPosition(32, 24);
    for (int i = 0; i < 600; ++i) system->update(1.f / 60.f);
    drawFrame(*renderer(), system);
    // Spread along x only: lit far left and right of the centre, dark above and below.
    EXPECT_GT(pixel(16, 24)[0], 0);
    EXPECT_GT(pixel(48, 24)[0], 0);
    // An 8-unit particle reaches 4 units from its centre, so without spread in y the light stays
    // within rows 20 to 28, clear of the probes at 36 and 12. The lit probes are 16 units out
    // along x, inside the variance of 20.
    EXPECT_EQ(pixel(32, 36)[0], 0);
    EXPECT_EQ(pixel(32, 12)[0], 0);
}

TEST_F(ParticleTest, OutOfRangeValuesAreLoggedWithFileAndKey) {
    std::string name = writeText("huge.plist", plist(entry("maxParticles", "1e20", "integer") +
                                                     entry("particleLifespan", "1")));
    Log::clearCaptured();
    ParticleSystem* system = ParticleSystem::create(name);
    ASSERT_TRUE(system);
    for (int i = 0; i < 10; ++i) system->update(1.f / 60.f);
    EXPECT_FALSE(system->isLoaded());
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(Log::contains(name));
    EXPECT_TRUE(Log::contains("\"maxParticles\" is out of range"));
}

TEST_F(ParticleTest, MissingOrBrokenFileIsLoggedAndGivesAnInertEffect) {
    // The explicit std::string gives both items one type, which the braced list needs. The second
    // name is a real file that stops inside its dict.
    for (std::string name : {std::string("no-such-effect.plist"), writeText("broken.plist", "<plist><dict>")}) {
        Log::clearCaptured();
        Node* parent = Node::create();
        ParticleSystem* system = ParticleSystem::create(name);
        ASSERT_TRUE(system);
        parent->addChild(system);
        // Two seconds without a single particle could pass for a finished effect, and a finished
        // one removes itself; this one must not.
        for (int i = 0; i < 120; ++i) system->update(1.f / 60.f);
        EXPECT_FALSE(system->isLoaded());
        EXPECT_EQ(system->particleCount(), 0);
        EXPECT_EQ(system->parent(), parent) << "an inert effect stays where the scene put it";
        EXPECT_TRUE(Log::contains(name));
    }
}

}  // namespace
}  // namespace engine::testing
