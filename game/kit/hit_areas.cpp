/*
 * Makes the sprites that touches and tools are tested against.
 */
#include "game/kit/hit_areas.h"

#include "engine/render/sprite.h"
#include "game/kit/design_space.h"

namespace game {

engine::Sprite* addHitArea(engine::Node* parent, const std::string& file, const std::string& name, engine::Vec2 at,
                           float designScale) {
    engine::Sprite* area = engine::Sprite::create(file);
    area->setName(name);
    area->setPosition(at);
    // At 0 or below the sprite keeps the scale it was created with, whatever the design scale is.
    if (designScale > 0.f) setDesignScale(area, designScale);
    parent->addChild(area, -1);
    return area;
}

}  // namespace game
