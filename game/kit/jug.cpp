/*
 * Builds the sprites of a pour and hands them back as plain pointers, already placed in the node
 * tree, with the stream and the test box starting out hidden.
 */
#include "game/kit/jug.h"

#include "engine/render/frame_animation.h"
#include "engine/render/sprite.h"
#include "game/kit/actions.h"

namespace game {

Jug addJug(engine::Node* parent, const char* picture, engine::Vec2 at, uint8_t opacity, engine::Vec2 streamAt) {
    Jug jug;
    jug.tool = engine::Sprite::create(picture);
    jug.tool->setName("Jug_Tool");
    jug.tool->setPosition(at);
    jug.tool->setOpacity(opacity);
    parent->addChild(jug.tool, 0);
    // The first frame doubles as the still picture, so a stream whose animation cannot be created
    // still has something to show.
    jug.water = engine::Sprite::create("jug_Water_1.png");
    jug.water->setName("Jug_Water");
    jug.water->setPosition(streamAt);
    jug.water->setVisible(false);
    // As a child of the jug, the stream follows it when it is dragged.
    jug.tool->addChild(jug.water, 0);
    if (engine::FrameAnimation* pour =
            engine::FrameAnimation::create({"jug_Water_1.png", "jug_Water_2.png", "jug_Water_3.png"}, 0.1f))
        jug.water->runAction(act::forever(pour));
    return jug;
}

engine::Sprite* addPourBox(engine::Node* parent) {
    engine::Sprite* box = engine::Sprite::create("phase2toolsponge.png");
    box->setName("Jug_Water_Dumy");
    box->setPosition(1300.86f, 378.01f);
    box->setVisible(false);
    parent->addChild(box, 0);
    return box;
}

}  // namespace game
