/*
 * Creates skeleton nodes through mHelper, fills their tracks with idle animations and hides slots
 * by name. Parsing ahead and placing use the same load scale, so data prepared early fits the
 * later load. The idle queue is finite, so a scene that idles for long has to queue it again.
 */
#include "game/kit/skeletons.h"

#include "game/kit/mhelper.h"
#include "skeleton/skeleton_animation.h"

namespace game {

namespace {

// Every skeleton of the game is loaded at its files' own size.
constexpr float kLoadScale = 1.0f;

}  // namespace

skeleton::SkeletonAnimation* placeSkeleton(engine::Node* parent, const std::string& skeletonFile,
                                           const std::string& atlasFile, const std::string& name,
                                           engine::Vec2 position, int z) {
    skeleton::SkeletonAnimation* node = mHelper::createAnimation(skeletonFile, atlasFile, kLoadScale);
    node->setName(name);
    node->setPosition(position);
    parent->addChild(node, z);
    return node;
}

void parseSkeletonAhead(const std::string& skeletonFile, const std::string& atlasFile) {
    // Both checks go by the skeleton file alone; a different atlas for the same skeleton starts no
    // second parse.
    if (mHelper::skeleRendererCache.count(skeletonFile) || skeleton::SkeletonData::isParsedAhead(skeletonFile)) return;
    skeleton::SkeletonData::parseAhead(skeletonFile, atlasFile, kLoadScale);
}

void queueIdles(skeleton::SkeletonAnimation* node, int track, int blinkEvery) {
    // Keeps the remainder below from dividing by zero; 0 or less then means a blink at every
    // entry.
    if (blinkEvery < 1) blinkEvery = 1;
    // With blinkEvery 3, entries 3, 6 up to 498 blink: 166 of the 500.
    for (int i = 1; i <= 500; ++i) node->addAnimation(track, i % blinkEvery == 0 ? "Idle_EB" : "Idle", false);
}

void restartIdles(skeleton::SkeletonAnimation* node, int track, int blinkEvery) {
    // Without this the new entries would wait behind those still queued on the track.
    node->clearTracks();
    queueIdles(node, track, blinkEvery);
}

void hideSlots(skeleton::SkeletonAnimation* node, std::initializer_list<const char*> slots) {
    for (const char* slot : slots) mHelper::hideSlot(node, slot);
}

void hidePrinceTreatment(skeleton::SkeletonAnimation* prince, std::initializer_list<const char*> also) {
    hideSlots(prince, {"Crown2", "phase1cucumberuse", "phase1cucumberuse2", "phase1mask"});
    hideSlots(prince, also);
    for (int k = 1; k <= 7; ++k) mHelper::hideSlot(prince, "Hair_Bubble_" + std::to_string(k));
    for (int k = 1; k <= 20; ++k) mHelper::hideSlot(prince, "Foam_" + std::to_string(k));
}

}  // namespace game
