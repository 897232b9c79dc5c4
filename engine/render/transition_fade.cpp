/*
 * Draws a black quad of the design size over a scene change, with an opacity worked out from the
 * progress alone, so no state is kept between frames.
 */
#include "engine/render/transition_fade.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* incoming) {
    if (!incoming) return nullptr;
    auto* transition = new TransitionFade(duration, incoming);
    transition->autorelease();
    return transition;
}

float TransitionFade::curtainOpacity(float progress) {
    // Progress 1.2 counts as 1 and gives 0. Inside the range, 0.25 gives 0.5, 0.5 gives 1 and 0.75
    // gives 0.5 again.
    float p = std::clamp(progress, 0.f, 1.f);
    return p < 0.5f ? p * 2.f : (1.f - p) * 2.f;
}

void TransitionFade::drawOverlay(Renderer& renderer, float progress) {
    float alpha = curtainOpacity(progress);
    if (alpha <= 0.f) return;
    Size size = renderer.designSize();
    TextureCorners uv{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    Quad quad = makeQuad(AffineTransform::identity(), Rect(0, 0, size.width, size.height), uv,
                         premultiply(colors::black, alpha));
    renderer.addQuads(nullptr, BlendFunc::premultiplied, &quad, 1);
}

}  // namespace engine
