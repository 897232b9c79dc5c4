/*
 * Builds a candle and its flame as one unit: the flame is the candle's child, so it follows the
 * candle's position and scale and needs no design scale of its own.
 */
#include "game/kit/candles.h"

#include "engine/render/sprite.h"
#include "game/kit/actions.h"
#include "game/kit/design_space.h"

namespace game {

namespace {

// The flame's flicker, forever: 5 degrees to one side and back, to the other side and back,
// 0.2 s each.
void flicker(engine::Node* flame) {
    flame->runAction(act::forever(act::seq(
        {act::rotateBy(0.2f, -5.f), act::rotateBy(0.2f, 5.f), act::rotateBy(0.2f, 5.f), act::rotateBy(0.2f, -5.f)})));
}

}  // namespace

std::pair<engine::Sprite*, engine::Sprite*> addCandle(engine::Node* parent, engine::Vec2 position,
                                                      const std::string& candleName, const std::string& flameName) {
    engine::Sprite* candle = engine::Sprite::create("phase4candle.png");
    candle->setName(candleName);
    candle->setPosition(position);
    setDesignScale(candle);
    parent->addChild(candle, 0);

    engine::Sprite* flame = engine::Sprite::create("phase4candleflame.png");
    flame->setName(flameName);
    const engine::Size size = candle->contentSize();
    // Measured from the candle's lower-left corner in its own unscaled size: a 40 x 100 picture
    // would put the flame at (18, 88).
    flame->setPosition(size.width / 2.f - 2.f, size.height - 12.f);
    // The flicker turns about this low point, so the tip sways more than the base.
    flame->setAnchorPoint({0.5f, 0.3f});
    candle->addChild(flame);
    flicker(flame);
    return {candle, flame};
}

}  // namespace game
