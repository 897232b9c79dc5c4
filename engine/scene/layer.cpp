/*
 * Takes its size from the director once, at construction, so winSize() must be right by then.
 */
#include "engine/scene/layer.h"

#include "engine/scene/director.h"

namespace engine {

Layer* Layer::create() { return createNode<Layer>(); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().winSize());
}

}  // namespace engine
