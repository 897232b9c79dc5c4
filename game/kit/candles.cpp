/*
 * Builds a candle with its flame as a child, then starts the flame swinging. The child follows the
 * candle's position and scale, so the design scale is set on the candle alone.
 */
#include "game/kit/candles.h"

#include "engine/render/sprite.h"
#include "game/kit/actions.h"
#include "game/kit/design_space.h"

namespace game {

Candle addCandle(engine::Node* parent, engine::Vec2 position, const std::string& candleName,
                 const std::string& flameName, int z) {
    Candle made;
    made.candle = engine::Sprite::create("phase4candle.png");
    made.candle->setName(candleName);
    made.candle->setPosition(position);
    setDesignScale(made.candle);
    parent->addChild(made.candle, z);

    made.flame = engine::Sprite::create("phase4candleflame.png");
    made.flame->setName(flameName);
    const engine::Size candle = made.candle->contentSize();
    // Measured from the candle picture's lower left corner: a picture 40 wide and 100 high puts
    // the flame at (18, 88).
    made.flame->setPosition(candle.width / 2.f - 2.f, candle.height - 12.f);
    made.flame->setAnchorPoint({0.5f, 0.3f});
    made.candle->addChild(made.flame);
    flicker(made.flame);
    return made;
}

// The four relative turns add up to zero, so the swing does not drift.
void flicker(engine::Node* flame) {
    flame->runAction(act::forever(act::seq(
        {act::rotateBy(0.2f, -5.f), act::rotateBy(0.2f, 5.f), act::rotateBy(0.2f, 5.f), act::rotateBy(0.2f, -5.f)})));
}

}  // namespace game
