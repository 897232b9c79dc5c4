// Feeds arbitrary bytes to the particle property-list parser; whatever parses must hold values
// an effect can use, and an embedded texture goes through the image decoder.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/particle_config.h"
#include "engine/render/png_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string text(reinterpret_cast<const char*>(bytes), size);
    engine::ParticleConfig config;
    std::string error;
    if (!engine::parseParticleConfig(text, config, error)) {
        if (error.empty()) __builtin_trap();  // a refusal must say why
        return 0;
    }
    if (config.maxParticles < 0 || config.maxParticles > 100000) __builtin_trap();
    if (!std::isfinite(config.emissionRate()) && config.life > 0.f) __builtin_trap();
    if (!config.textureImageData.empty()) {
        engine::Image image;
        if (!engine::decodePng(config.textureImageData.data(), config.textureImageData.size(), image, error) &&
            error.empty())
            __builtin_trap();
    }
    return 0;
}
