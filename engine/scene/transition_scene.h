// A scene change played out over a duration.
//
// Given to Director::replaceScene like any scene. When it starts, the incoming scene enters (its
// actions and timers start) while the outgoing scene keeps running; touches and keys are not
// dispatched while it plays. It shows the outgoing scene for the first half of the duration and
// the incoming one for the second half, and after visiting the shown scene it calls
// drawOverlay() with the progress (0..1) so that subclasses can draw a curtain. When the time is
// up the outgoing scene exits and is released, and the incoming scene becomes the running scene.
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    // An autoreleased transition to `incoming` over `duration` seconds; nullptr when incoming is
    // null. A duration of 0 or less changes at the first update.
    static TransitionScene* create(float duration, Scene* incoming);

    TransitionScene(float duration, Scene* incoming);
    ~TransitionScene() override;

    Scene* incomingScene() const { return incoming_.get(); }
    Scene* outgoingScene() const { return outgoing_.get(); }
    // The scene visited now: outgoing for the first half, incoming for the second.
    Scene* shownScene() const;
    // Elapsed / duration, 0..1.
    float progress() const;

    // Called by the director when the transition becomes the running scene.
    void begin(Scene* outgoing);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;

protected:
    // Drawn after the shown scene; `progress` runs from 0 to 1 over the duration.
    virtual void drawOverlay(Renderer& renderer, float progress) { (void)renderer; (void)progress; }

private:
    float duration_;
    double elapsed_ = 0.0;
    bool finished_ = false;
    RefPtr<Scene> incoming_;
    RefPtr<Scene> outgoing_;
};

}  // namespace engine
