// Skeleton helpers shared by every scene: one factory that loads each skeleton file once per
// run and shares the data between nodes, and the slot show/hide/fade operations.
#pragma once

#include <map>
#include <string>

#include "skeleton/skeleton_animation.h"

namespace game {

class mHelper {
public:
    mHelper() = delete;

    // A new skeleton node from `skeletonFile` (for example "prince.json") with its atlas. The
    // first call for a file loads it (logging "From File"); every later call for that file,
    // whatever atlas or scale it names, makes its node from the first load. A file that cannot
    // be loaded is logged by name and gives a node that draws nothing. The node is
    // autoreleased: add it to the scene in the same frame.
    static skeleton::SkeletonAnimation* createAnimation(const std::string& skeletonFile,
                                                        const std::string& atlasFile, float scale);

    // Slot alpha: hide = 0, show = 1, set = the value as given (no clamping), get = the value.
    // A slot name the skeleton lacks is ignored, and reads 0.
    static void hideSlot(skeleton::SkeletonAnimation* node, const std::string& slotName);
    static void showSlot(skeleton::SkeletonAnimation* node, const std::string& slotName);
    static float GetItemOpacity(skeleton::SkeletonAnimation* node, const std::string& slotName);
    static void SetOpacityItem(skeleton::SkeletonAnimation* node, const std::string& slotName, float alpha);

    // One log line "%s %0.2f" per animation (name, duration in seconds), in the file's order.
    static void printAllAnimation(skeleton::SkeletonAnimation* node);

    // The host calls (see navigation.h).
    static void shareImage();
    static void MoreApps();

    // The process-wide cache: skeleton file name -> its shared data. The game never removes
    // entries; `clearCache()` empties it and forgets the files parsed ahead, so that every file
    // is loaded (and a broken one reported) again, as in a fresh process. Nodes made before keep
    // their data.
    static std::map<std::string, skeleton::SkeletonDataPtr> skeleRendererCache;
    static void clearCache();
};

}  // namespace game
