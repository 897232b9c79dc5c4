// A particle effect made from a particle file (see particle_config.h and docs/formats.md).
//
// Particles are born at the emission rate while the effect is active, live in the effect's own
// content space (they move with the node), and are drawn as one batch of textured quads. An
// effect with a finite duration stops emitting when the duration is over and removes itself
// from its parent once its last particle has died. A missing or broken file is logged by name
// and gives an empty effect that never emits and never removes itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/particle_config.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& fileName);
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture);

    ParticleSystem();
    ~ParticleSystem() override;

    bool isLoaded() const { return loaded_; }

    // Position variance and the particle limit can be set in code; lowering the limit drops the
    // surplus particles (oldest first) and the emission rate follows: total / life.
    void setPosVar(Vec2 variance) { config_.sourcePositionVariance = variance; }
    void setTotalParticles(int total);

    int particleCount() const { return int(particles_.size()); }
    // Emitting (its duration not yet over).
    bool isActive() const { return active_; }
    void resetSystem();

    Texture2D* texture() const { return texture_.get(); }

    // Advances the simulation; runs every frame while the node is in a running scene.
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

private:
    struct Particle {
        Vec2 position, direction;
        Vec2 start;  // emitter-relative birth point (radius emitters turn about it)
        float radialAcceleration, tangentialAcceleration;
        float angle, degreesPerSecond, radius, deltaRadius;
        Color4F color, deltaColor;
        float size, deltaSize, rotation, deltaRotation;
        float timeToLive;
    };

    void applyConfig(const ParticleConfig& config);
    void emitOne();
    float random11();  // uniform in [-1, 1]

    ParticleConfig config_;
    RefPtr<Texture2D> texture_;
    std::vector<Particle> particles_;
    std::vector<Quad> quads_;
    bool loaded_ = false;
    bool active_ = false;
    float elapsed_ = 0.f;
    float emitCounter_ = 0.f;
    uint32_t randomState_ = 1;
};

}  // namespace engine
