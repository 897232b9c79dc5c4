/*
 * Places skeleton nodes in a scene and keeps them moving with a long, finite queue of idle clips.
 */
#include "game/kit/skeletons.h"

#include "game/kit/mhelper.h"
#include "skeleton/skeleton_animation.h"

namespace game {

skeleton::SkeletonAnimation* placeSkeleton(engine::Node* parent, const std::string& skeletonFile,
                                           const std::string& atlasFile, const std::string& name,
                                           engine::Vec2 position, int z) {
    skeleton::SkeletonAnimation* node = mHelper::createAnimation(skeletonFile, atlasFile, 1.0f);
    node->setName(name);
    node->setPosition(position);
    parent->addChild(node, z);
    return node;
}

void queueIdles(skeleton::SkeletonAnimation* node, int track, int blinkEvery) {
    // Zero would divide by zero in the remainder below; 1 makes every entry a blink.
    if (blinkEvery < 1) blinkEvery = 1;
    // With 3, entries 3, 6 and so on up to 498 blink: 166 of the 500.
    for (int i = 1; i <= 500; ++i) node->addAnimation(track, i % blinkEvery == 0 ? "Idle_EB" : "Idle", false);
}

void restartIdles(skeleton::SkeletonAnimation* node, int track, int blinkEvery) {
    // addAnimation appends, so without this the new clips would wait behind the old queue.
    node->clearTracks();
    queueIdles(node, track, blinkEvery);
}

}  // namespace game
