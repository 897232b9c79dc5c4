// Skeleton animations as the scenes place them and keep them idle.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}
namespace skeleton {
class SkeletonAnimation;
}

namespace game {

// A skeleton from `skeletonFile` with `atlasFile` (shared through mHelper's cache), named
// `name`, at `position`, added to `parent` at z `z`.
skeleton::SkeletonAnimation* placeSkeleton(engine::Node* parent, const std::string& skeletonFile,
                                           const std::string& atlasFile, const std::string& name,
                                           engine::Vec2 position, int z = 0);

// Parses the file pair ahead, as placeSkeleton will load it (skeleton::SkeletonData::parseAhead),
// unless it is loaded already or being parsed.
void parseSkeletonAhead(const std::string& skeletonFile, const std::string& atlasFile);

// Hides each of `slots` (by name) of `node`.
void hideSlots(skeleton::SkeletonAnimation* node, std::initializer_list<const char*> slots);
// The prince with none of the salon's treatment on: his crown, the cucumber slices, the face
// mask, the 20 foam patches ("Foam_<k>") and the 7 hair bubbles ("Hair_Bubble_<k>") hidden, and
// `also` (what else the scene's prince does not wear: dirt, beard, long hair).
void hidePrinceTreatment(skeleton::SkeletonAnimation* prince, std::initializer_list<const char*> also = {});

// Queues the idle programme on `track` (1 unless a scene says otherwise): 500 entries without
// looping, "Idle_EB" (a blink) at every `blinkEvery`-th entry, "Idle" otherwise.
void queueIdles(skeleton::SkeletonAnimation* node, int track = 1, int blinkEvery = 3);
// Clears every track, then queues the idle programme.
void restartIdles(skeleton::SkeletonAnimation* node, int track = 1, int blinkEvery = 3);

}  // namespace game
