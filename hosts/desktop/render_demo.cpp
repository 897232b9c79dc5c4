/*
 * Fills a layer with one example of each drawing feature, placed by fixed coordinates of a 1024 x
 * 768 stage. The nodes are stacked by the z-order given to addChild, from the background at -10 to
 * the button's bursts at 30, so the order of the calls matters little. Each node gets a "Demo_"
 * name. The stamped target is drawn once, while the scene is built, and then shown like a picture.
 */
#include "hosts/desktop/render_demo.h"

#include <cmath>

#include "engine/action/actions.h"
#include "engine/render/color_layer.h"
#include "engine/render/frame_animation.h"
#include "engine/render/label.h"
#include "engine/render/menu.h"
#include "engine/render/particle_system.h"
#include "engine/render/progress_bar.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"

namespace desktop {

using namespace engine;

namespace {

// Passes null through, so a failed create() can be named and tested in one `if`.
template <typename T>
T* named(T* node, const char* name) {
    if (node) node->setName(name);
    return node;
}

// A 320 x 200 target: a ring of "brush.png" stamps with the middle of the ring erased again.
RenderTexture* makeStampedTarget() {
    RenderTexture* target = RenderTexture::create(320, 200);
    if (!target) return nullptr;
    // Everything drawn between this call and end() goes into the target.
    target->beginWithClear(0.2f, 0.1f, 0.35f, 0.85f);
    for (int i = 0; i < 24; ++i) {
        // 24 steps of 15 degrees around (160, 100) with radius 70. Step 0 lands at (230, 100) with
        // red 255 and blue 128; the channels stay within 1 to 255, so the casts do not wrap.
        float a = float(i) / 24.f * 2.f * kPi;
        Sprite* stamp = Sprite::create("brush.png");
        stamp->setPosition(160 + std::cos(a) * 70, 100 + std::sin(a) * 70);
        stamp->setScale(0.6f);
        stamp->setColor({uint8_t(128 + 127 * std::cos(a)), 200, uint8_t(128 + 127 * std::sin(a))});
        target->drawNode(stamp);
    }
    // Drawn last, since erasing affects what is already in the target.
    Sprite* eraser = Sprite::create("brush.png");
    eraser->setPosition(160, 100);
    eraser->setScale(1.2f);
    eraser->setBlendFunc(BlendFunc::erase);
    target->drawNode(eraser);
    target->end();
    return target;
}

}  // namespace

void addDrawingDemo(Node& layer) {
    if (Sprite* background = named(Sprite::create("mainbackground.png"), "Demo_Background")) {
        background->setPosition(512, 384);
        // A picture 1536 high is scaled by 0.5; the height check avoids a division by zero.
        Size s = background->contentSize();
        // Fills the stage's height, keeping the picture's proportions (it may be wider than the stage).
        if (s.height > 0) background->setScale(768.f / s.height);
        layer.addChild(background, -10);
    }

    ColorLayer* shade = named(ColorLayer::create({0, 0, 40, 90}, Size(1024, 180)), "Demo_Shade");
    // 588 + 180 = 768, so the strip ends at the top of the stage, behind the title.
    shade->setPosition(0, 588);
    layer.addChild(shade, -5);

    Label* title = named(Label::create("Drawing demo", "coiny-regular.ttf", 56), "Demo_Title");
    title->setPosition(512, 690);
    title->setColor({255, 230, 120});
    layer.addChild(title, 5);

    Sprite* jug = named(Sprite::create("jug_Water_1.png"), "Demo_Jug");
    jug->setPosition(200, 250);
    // Without the animation the jug stays a still picture.
    if (FrameAnimation* pour = FrameAnimation::create({"jug_Water_1.png", "jug_Water_2.png", "jug_Water_3.png"}, 0.1f))
        jug->runAction(RepeatForever::create(pour));
    layer.addChild(jug, 2);

    Sprite* hand = named(Sprite::create("Inidication_hand.png"), "Demo_Hand");
    hand->setPosition(420, 220);
    hand->setFlippedX(true);
    // One second to 30 degrees and one back to 0, so each repeat starts where the last ended.
    hand->runAction(RepeatForever::create(Sequence::create({RotateTo::create(1, 30), RotateTo::create(1, 0)})));
    layer.addChild(hand, 3);

    if (ProgressBar* bar = named(ProgressBar::create("phase3progressbarfill.png"), "Demo_Bar")) {
        bar->setMidpoint({0, 0.5f});
        bar->setBarChangeRate({1, 0});
        bar->setPosition(512, 610);
        bar->runAction(RepeatForever::create(ProgressFromTo::create(4, 0, 100)));
        layer.addChild(bar, 4);
    }

    ParticleSystem* glitter = named(ParticleSystem::create("Glitter2.plist"), "Demo_Glitter");
    // Above the 768 high stage, so the emitter itself is out of view.
    glitter->setPosition(512, 800);
    layer.addChild(glitter, 1);
    ParticleSystem* ring = named(ParticleSystem::create("Ring_Hint.plist"), "Demo_Ring");
    ring->setPosition(620, 300);
    layer.addChild(ring, 6);

    if (RenderTexture* target = named(makeStampedTarget(), "Demo_Target")) {
        target->setPosition(820, 300);
        layer.addChild(target, 2);
    }

    // The callback runs after this function has returned, so it keeps the layer's address; the
    // layer must live as long as its menu can be clicked.
    Node* layerPointer = &layer;
    MenuItemImage* sparkle = named(MenuItemImage::create("Setting.png", "Setting.png", [layerPointer](MenuItem* item) {
        ParticleSystem* burst = ParticleSystem::create("Clean.plist");
        // The item's position is relative to its menu. The burst is a child of the layer, so the
        // world position fits as long as the layer lies unscaled at the origin.
        burst->setPosition(item->parent()->convertToWorldSpace(item->position()));
        layerPointer->addChild(burst, 30);
    }), "Demo_Sparkle_Item");
    // With the menu at (512, 384) this is (92, 684) on the stage.
    sparkle->setPosition(-420, 300);  // relative to the menu at the window centre
    Menu* menu = named(Menu::create({sparkle}), "Demo_Menu");
    layer.addChild(menu, 25);
}

}  // namespace desktop
