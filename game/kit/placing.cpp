/*
 * Sends an item home with its move and its scaling run side by side over one shared time.
 */
#include "game/kit/placing.h"

#include "engine/scene/node.h"
#include "game/kit/actions.h"
#include "game/kit/tools.h"

namespace game {

float glideBack(engine::Node* item, engine::Vec2 home, float designFactor) {
    // Measured from where it was let go: 500 points away gives 0.5 s.
    const float t = glideTime(item->position(), home);
    item->setLocalZOrder(1);
    item->runAction(act::spawn(
        {act::moveTo(t, home), act::scaleTo(t, designFactor * designScaleX(), designFactor * designScaleY())}));
    return t;
}

}  // namespace game
