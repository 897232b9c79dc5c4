/*
 * Runs a particle effect: update creates, ages and moves the particles, and draw turns them into
 * one batch of quads. The factories pass a config to applyConfig, which sets loaded_, restarts the
 * effect and schedules update. active_ tells whether new particles are still made; once it clears,
 * the live ones play out, and an effect whose duration is not negative then removes itself from
 * its parent.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

ParticleSystem::ParticleSystem() {
    setAnchorPoint({0.5f, 0.5f});
    // Each effect has its own generator, seeded once from the game's source: effects look
    // different from one another while the game's own random sequence is disturbed only by
    // one draw per effect, and a seeded run stays reproducible.
    randomState_ = Random::next() | 1u;
}

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& fileName) {
    ParticleSystem* system = createNode<ParticleSystem>();
    if (!system) return nullptr;
    ParticleConfig config;
    std::string error;
    if (!loadParticleConfig(fileName, config, error)) {
        logError("particle file \"%s\" could not be loaded: %s", fileName.c_str(), error.c_str());
        return system;
    }
    Texture2D* texture = nullptr;
    // A picture file already cached wins over the one embedded in the list (loaded, so that the
    // cache counts the use).
    if (!config.textureFileName.empty() && TextureCache::shared().find(config.textureFileName))
        texture = TextureCache::shared().load(config.textureFileName);
    // The key joins both names, as in "fire.plist#fire.png", so the embedded picture is cached
    // apart from a file called fire.png.
    if (!texture && !config.textureImageData.empty())
        texture = TextureCache::shared().loadFromMemory(fileName + "#" + config.textureFileName,
                                                        config.textureImageData.data(), config.textureImageData.size());
    if (!texture && !config.textureFileName.empty()) texture = TextureCache::shared().load(config.textureFileName);
    if (!texture) logError("particle file \"%s\" has no usable texture; particles are drawn as squares", fileName.c_str());
    system->texture_ = RefPtr<Texture2D>(texture);
    system->applyConfig(config);
    return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    ParticleSystem* system = createNode<ParticleSystem>();
    if (!system) return nullptr;
    system->texture_ = RefPtr<Texture2D>(texture);
    system->applyConfig(config);
    return system;
}

void ParticleSystem::applyConfig(const ParticleConfig& config) {
    config_ = config;
    loaded_ = true;
    // createWithConfig can pass a count the parser has not checked; a negative one would become a
    // huge size_t.
    particles_.reserve(size_t(std::max(config_.maxParticles, 0)));
    quads_.reserve(particles_.capacity());
    // Must follow the setting of loaded_, which resetSystem copies into active_.
    resetSystem();
    scheduleUpdate();
}

void ParticleSystem::setTotalParticles(int total) {
    config_.maxParticles = std::clamp(total, 0, 100000);
    // update keeps the particles in order of birth, so the oldest go first: with 10 alive and a
    // new limit of 6, the first 4 are erased.
    if (int(particles_.size()) > config_.maxParticles)
        particles_.erase(particles_.begin(), particles_.begin() + (int(particles_.size()) - config_.maxParticles));
    particles_.reserve(size_t(config_.maxParticles));
    quads_.reserve(size_t(config_.maxParticles));
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    active_ = loaded_;
}

// Steps the generator and maps its state to the range -1 to 1; 0xFFFFFFFF gives exactly 1. A state
// of zero would stay zero forever, but xorshift cannot reach it from another value, and the
// constructor's "| 1u" rules it out as a seed.
float ParticleSystem::random11() {
    // xorshift32
    uint32_t x = randomState_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState_ = x;
    return float(double(x) / 4294967295.0 * 2.0 - 1.0);
}

void ParticleSystem::emitOne() {
    const ParticleConfig& c = config_;
    Particle p{};
    p.timeToLive = std::max(0.f, c.life + c.lifeVariance * random11());
    // Besides skipping a particle with no lifetime, this keeps the divisions by timeToLive below
    // from dividing by zero.
    if (p.timeToLive <= 0.f) return;
    p.start = {c.sourcePosition.x + c.sourcePositionVariance.x * random11(),
               c.sourcePosition.y + c.sourcePositionVariance.y * random11()};
    p.position = p.start;
    auto clamp01 = [](float v) { return std::clamp(v, 0.f, 1.f); };
    Color4F start{clamp01(c.startColor.r + c.startColorVariance.r * random11()),
                  clamp01(c.startColor.g + c.startColorVariance.g * random11()),
                  clamp01(c.startColor.b + c.startColorVariance.b * random11()),
                  clamp01(c.startColor.a + c.startColorVariance.a * random11())};
    Color4F end{clamp01(c.finishColor.r + c.finishColorVariance.r * random11()),
                clamp01(c.finishColor.g + c.finishColorVariance.g * random11()),
                clamp01(c.finishColor.b + c.finishColorVariance.b * random11()),
                clamp01(c.finishColor.a + c.finishColorVariance.a * random11())};
    p.color = start;
    // These are rates per second: alpha going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = {(end.r - start.r) / p.timeToLive, (end.g - start.g) / p.timeToLive,
                    (end.b - start.b) / p.timeToLive, (end.a - start.a) / p.timeToLive};
    p.size = std::max(0.f, c.startSize + c.startSizeVariance * random11());
    if (c.finishSize < 0.f) {
        p.deltaSize = 0.f;
    } else {
        float endSize = std::max(0.f, c.finishSize + c.finishSizeVariance * random11());
        p.deltaSize = (endSize - p.size) / p.timeToLive;
    }
    float startSpin = c.startSpin + c.startSpinVariance * random11();
    float endSpin = c.endSpin + c.endSpinVariance * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / p.timeToLive;
    float angle = degreesToRadians(c.angle + c.angleVariance * random11());
    if (c.emitterType == ParticleConfig::EmitterType::Gravity) {
        float speed = c.speed + c.speedVariance * random11();
        p.direction = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * random11();
        p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * random11();
        // Negated because draw negates rotation again: a direction along +y has an angle of 90
        // degrees, is stored as -90 and is drawn turned by +90.
        if (c.rotationIsDirection) p.rotation = -std::atan2(p.direction.y, p.direction.x) * 180.f / kPi;
    } else {
        float startRadius = c.maxRadius + c.maxRadiusVariance * random11();
        float endRadius = c.minRadius + c.minRadiusVariance * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / p.timeToLive;
        p.angle = angle;
        // Holds radians per second despite its name, since update adds it to angle, which is in
        // radians.
        p.degreesPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVariance * random11());
        p.position = p.start + Vec2(std::cos(angle), std::sin(angle)) * startRadius;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (!loaded_ || dt <= 0.f) return;
    if (active_) {
        float rate = config_.emissionRate();
        if (rate > 0.f) {
            emitCounter_ += dt;
            float interval = 1.f / rate;
            // 100 particles with a life of 2 seconds give a rate of 50 and an interval of 0.02: a
            // step of 0.05 from zero emits two and carries 0.01 over.
            while (emitCounter_ > interval && int(particles_.size()) < config_.maxParticles) {
                emitOne();
                emitCounter_ -= interval;
            }
            // With the system full, whole intervals are thrown away, so no burst follows when room
            // appears.
            if (emitCounter_ > interval) emitCounter_ = std::fmod(emitCounter_, interval);
        }
        elapsed_ += dt;
        if (config_.duration >= 0.f && elapsed_ >= config_.duration) active_ = false;
    }
    const ParticleConfig& c = config_;
    size_t alive = 0;
    // Survivors are copied down over the dead in place; alive never passes i, so no unread
    // particle is overwritten. Particles emitted above also age by the full dt.
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) continue;
        if (c.emitterType == ParticleConfig::EmitterType::Gravity) {
            Vec2 offset = p.position - p.start;
            float length = offset.length();
            // At its start point a particle has no outward direction; the radial and tangential
            // parts are then zero, and a division by zero is avoided.
            Vec2 radial = length > 0.f ? offset / length : Vec2();
            Vec2 tangential(-radial.y, radial.x);
            Vec2 acceleration = c.gravity + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
            p.direction += acceleration * dt;
            p.position += p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.position = p.start + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        particles_[alive++] = p;
    }
    particles_.resize(alive);
    // Must stay last, because leaving the parent may destroy this object.
    if (!active_ && particles_.empty() && config_.duration >= 0.f && parent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
    if (particles_.empty() || displayedOpacity <= 0.f) return;
    quads_.clear();
    TextureCorners uv{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    Color3B tint = color();
    for (const Particle& p : particles_) {
        float half = p.size * 0.5f;
        if (half <= 0.f) continue;
        float a = std::clamp(p.color.a, 0.f, 1.f) * displayedOpacity;
        // Channels are premultiplied by alpha and scaled by the tint, with 0.5 added for rounding:
        // full red at alpha 0.5 and tint 255 gives 128.
        Color4B colour{uint8_t(std::clamp(p.color.r, 0.f, 1.f) * a * tint.r + 0.5f),
                       uint8_t(std::clamp(p.color.g, 0.f, 1.f) * a * tint.g + 0.5f),
                       uint8_t(std::clamp(p.color.b, 0.f, 1.f) * a * tint.b + 0.5f), uint8_t(a * 255.f + 0.5f)};
        float radians = -degreesToRadians(p.rotation);
        float cs = std::cos(radians), sn = std::sin(radians);
        // The rectangle below is centred on the origin, so the particle turns about its middle
        // before it is moved to its position.
        AffineTransform local{cs, sn, -sn, cs, p.position.x, p.position.y};
        quads_.push_back(makeQuad(nodeToWorld * local, Rect(-half, -half, p.size, p.size), uv, colour));
    }
    if (!quads_.empty()) renderer.addQuads(texture_.get(), config_.blend, quads_.data(), quads_.size());
}

}  // namespace engine
