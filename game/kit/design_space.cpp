/*
 * Derives each axis's scale by dividing the window size by the design resolution. Either size
 * falls back to 1024 x 768 when a side is not positive, so the divisions never meet a zero.
 */
#include "game/kit/design_space.h"

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/view.h"

namespace game {
namespace {

engine::Size designResolution() {
    engine::View* view = engine::Director::instance().view();
    engine::Size size = view ? view->designResolutionSize() : engine::Size(kDesignWidth, kDesignHeight);
    // One bad side replaces both, so the pair keeps its proportions.
    if (size.width <= 0.f || size.height <= 0.f) size = engine::Size(kDesignWidth, kDesignHeight);
    return size;
}

}  // namespace

engine::Size windowSize() {
    engine::Size size = engine::Director::instance().winSize();
    if (size.width <= 0.f || size.height <= 0.f) size = engine::Size(kDesignWidth, kDesignHeight);
    return size;
}

engine::Vec2 windowCenter() {
    engine::Size size = windowSize();
    return {size.width / 2.f, size.height / 2.f};
}

float designScaleX() { return windowSize().width / designResolution().width; }
float designScaleY() { return windowSize().height / designResolution().height; }
float meanDesignScale() { return (designScaleX() + designScaleY()) / 2.f; }

// Overwrites the node's scale instead of multiplying it, so a repeated call does not accumulate; a
// null node is ignored.
void setDesignScale(engine::Node* node, float factor) {
    if (node) node->setScale(designScaleX() * factor, designScaleY() * factor);
}

}  // namespace game
