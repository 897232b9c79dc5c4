// A scene change through black: over the first half of the duration a black curtain covers the
// outgoing scene, over the second half it lifts from the incoming one.
#pragma once

#include "engine/scene/transition_scene.h"

namespace engine {

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* incoming);
    TransitionFade(float duration, Scene* incoming) : TransitionScene(duration, incoming) {}

    // Curtain opacity (0..1) at a progress: 0 -> 1 over the first half, 1 -> 0 over the second.
    static float curtainOpacity(float progress);

protected:
    void drawOverlay(Renderer& renderer, float progress) override;
};

}  // namespace engine
