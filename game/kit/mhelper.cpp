#include "game/kit/mhelper.h"

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "game/kit/navigation.h"

namespace game {

std::map<std::string, skeleton::SkeletonDataPtr> mHelper::skeleRendererCache;

void mHelper::clearCache() {
    skeleRendererCache.clear();
    skeleton::SkeletonData::forgetParsedAhead();
}

skeleton::SkeletonAnimation* mHelper::createAnimation(const std::string& skeletonFile,
                                                      const std::string& atlasFile, float scale) {
    auto found = skeleRendererCache.find(skeletonFile);
    if (found == skeleRendererCache.end()) {
        engine::FileUtils& files = engine::FileUtils::instance();
        // By name, not by path: the pack may be no folder (a device reads the APK's assets), and
        // the atlas's page images are found beside the atlas's name.
        skeleton::SkeletonDataPtr data;
        if (!files.isFileExist(skeletonFile) || !files.isFileExist(atlasFile)) {
            engine::logError("skeleton %s (atlas %s) not found", skeletonFile.c_str(), atlasFile.c_str());
        } else {
            skeleton::SkeletonLoadResult loaded = skeleton::SkeletonData::load(skeletonFile, atlasFile, scale);
            if (loaded.data) {
                data = loaded.data;
                engine::logInfo("From File");
            } else {
                engine::logError("%s", loaded.error.c_str());
            }
        }
        // A file that cannot be loaded is remembered as empty, so it is reported once; the empty
        // data keeps the file's name, so that what its nodes report later names it too.
        if (!data) {
            auto empty = std::make_shared<skeleton::SkeletonData>();
            empty->skeletonFile = skeletonFile;
            data = std::move(empty);
        }
        found = skeleRendererCache.emplace(skeletonFile, data).first;
    }
    return skeleton::SkeletonAnimation::create(found->second);
}

void mHelper::hideSlot(skeleton::SkeletonAnimation* node, const std::string& slotName) {
    SetOpacityItem(node, slotName, 0.0f);
}

void mHelper::showSlot(skeleton::SkeletonAnimation* node, const std::string& slotName) {
    SetOpacityItem(node, slotName, 1.0f);
}

float mHelper::GetItemOpacity(skeleton::SkeletonAnimation* node, const std::string& slotName) {
    return node ? node->slotAlpha(slotName) : 0.0f;
}

void mHelper::SetOpacityItem(skeleton::SkeletonAnimation* node, const std::string& slotName, float alpha) {
    if (node) node->setSlotAlpha(slotName, alpha);
}

void mHelper::printAllAnimation(skeleton::SkeletonAnimation* node) {
    if (!node) return;
    for (const auto& animation : node->animations())
        engine::logInfo("%s %0.2f", animation.name.c_str(), animation.duration);
}

void mHelper::shareImage() { game::shareImage(); }

void mHelper::MoreApps() { moreApps(); }

}  // namespace game
