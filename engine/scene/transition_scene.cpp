/*
 * Plays a scene change over a set time while acting as the running scene itself. begin() stores
 * the outgoing scene, onEnter() starts the incoming one and the per-frame update, and update()
 * counts time until it hands over to the director. finished_ decides whether onExit() and
 * cleanup() still reach both scenes.
 */
#include "engine/scene/transition_scene.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    if (!incoming) {
        logError("TransitionScene: no incoming scene");
        return nullptr;
    }
    return createNode<TransitionScene>(duration, incoming);
}

TransitionScene::TransitionScene(float duration, Scene* incoming)
    : duration_(duration > 0.f ? duration : 0.f), incoming_(incoming) {}

TransitionScene::~TransitionScene() = default;

Scene* TransitionScene::shownScene() const {
    // Without an outgoing scene the incoming one shows from the start. Exactly half counts as the
    // second half: 1 s into 2 s shows the incoming scene.
    if (!outgoing_ || progress() >= 0.5f) return incoming_.get();
    return outgoing_.get();
}

float TransitionScene::progress() const {
    if (duration_ <= 0.f) return 1.f;
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::begin(Scene* outgoing) { outgoing_ = RefPtr<Scene>(outgoing); }

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (incoming_ && !incoming_->isRunning()) incoming_->onEnter();
    scheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Ended before it finished (replaced by another change): both scenes leave with it.
    if (!finished_) {
        if (outgoing_ && outgoing_->isRunning()) outgoing_->onExit();
        if (incoming_ && incoming_->isRunning()) incoming_->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (!finished_) {
        if (outgoing_) outgoing_->cleanup();
        if (incoming_) incoming_->cleanup();
    }
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    // The 1e-6 lets a sum of frame times that falls a hair short still end on the expected frame.
    if (elapsed_ >= duration_ - 1e-6) {
        // Set before the director is called, so that an onExit() or cleanup() from here on leaves
        // the incoming scene alone.
        finished_ = true;
        unscheduleUpdate();
        Director::instance().finishTransition(this);
    }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    if (Scene* shown = shownScene()) shown->visit(renderer, parentToWorld, parentOpacity);
    drawOverlay(renderer, progress());
}

}  // namespace engine
