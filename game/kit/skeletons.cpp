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

void queueIdles(skeleton::SkeletonAnimation* node) {
    for (int i = 1; i <= 500; ++i) node->addAnimation(1, i % 3 == 0 ? "Idle_EB" : "Idle", false);
}

void restartIdles(skeleton::SkeletonAnimation* node) {
    node->clearTracks();
    queueIdles(node);
}

}  // namespace game
