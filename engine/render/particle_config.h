// The settings of a particle effect and their loader from an XML property list (.plist).
// docs/formats.md lists every key read and its meaning.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

struct ParticleConfig {
    enum class EmitterType { Gravity = 0, Radius = 1 };

    EmitterType emitterType = EmitterType::Gravity;
    int maxParticles = 0;
    float duration = -1.f;           // seconds; negative emits forever
    float life = 1.f, lifeVariance = 0.f;
    float angle = 0.f, angleVariance = 0.f;  // degrees, counter-clockwise from +x
    Vec2 sourcePosition, sourcePositionVariance;

    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    float startSize = 0.f, startSizeVariance = 0.f;
    float finishSize = -1.f, finishSizeVariance = 0.f;  // -1: keep the start size
    float startSpin = 0.f, startSpinVariance = 0.f;     // degrees
    float endSpin = 0.f, endSpinVariance = 0.f;

    // Gravity emitter.
    Vec2 gravity;
    float speed = 0.f, speedVariance = 0.f;
    float radialAcceleration = 0.f, radialAccelerationVariance = 0.f;
    float tangentialAcceleration = 0.f, tangentialAccelerationVariance = 0.f;
    bool rotationIsDirection = false;

    // Radius emitter.
    float maxRadius = 0.f, maxRadiusVariance = 0.f;
    float minRadius = 0.f, minRadiusVariance = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVariance = 0.f;

    BlendFunc blend = BlendFunc::premultiplied;
    std::string textureFileName;
    std::vector<uint8_t> textureImageData;  // decoded PNG bytes when the file embeds the texture

    // Particles born per second: maxParticles / life.
    float emissionRate() const { return life > 0.f ? float(maxParticles) / life : 0.f; }
};

// Parses plist text. False + `error` (naming the key when a value is bad) on malformed input;
// `config` is left unchanged then.
bool parseParticleConfig(const std::string& xml, ParticleConfig& config, std::string& error);
// Reads and parses a file (path resolved through the texture cache's resolver).
bool loadParticleConfig(const std::string& fileName, ParticleConfig& config, std::string& error);

}  // namespace engine
