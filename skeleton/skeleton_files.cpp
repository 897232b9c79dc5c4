// Loading a skeleton from its file pair: the JSON file, its atlas and the atlas page images; and
// parsing a pair ahead of its load.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "engine/platform/file_utils.h"
#include "engine/render/image_preloader.h"
#include "engine/render/texture.h"
#include "skeleton/skeleton_data.h"

namespace skeleton {
namespace {

// Turns a pair of paths into skeleton data whose page textures have been loaded. The atlas is
// parsed before the JSON, because the JSON parser looks regions up in it, and the page images come
// last. Each step that fails ends the load with an error text and no skeleton.
bool readWholeFile(const std::string& name, std::string& contents) {
    std::optional<std::string> bytes = engine::FileUtils::instance().tryReadFile(name);
    if (!bytes) return false;
    contents = std::move(*bytes);
    return true;
}

// The page image sits next to the atlas: "chars/hero.atlas" + "hero.png" -> "chars/hero.png".
std::string besideAtlas(const std::string& atlasFile, const std::string& pageName) {
    size_t slash = atlasFile.find_last_of('/');
    // The slash itself is kept by the + 1; an atlas path without one leaves the page name as it
    // is.
    return slash == std::string::npos ? pageName : atlasFile.substr(0, slash + 1) + pageName;
}

// The data of a file pair already read: the atlas, then the skeleton. Pure, so that it can run
// on any thread.
SkeletonLoadResult parseFilePair(const std::string& jsonText, const std::string& jsonPath, const std::string& atlasText,
                                 const std::string& atlasPath, float scale) {
    AtlasParseResult atlas = Atlas::parse(atlasText, atlasPath);
    if (!atlas.ok) return SkeletonLoadResult{nullptr, atlas.error};
    for (AtlasPage& page : atlas.atlas.pages) page.imageFile = besideAtlas(atlasPath, page.name);
    return SkeletonData::parse(jsonText, jsonPath, atlas.atlas, scale);
}

// A file pair parsed ahead. The main thread makes it and takes it; the parse runs elsewhere and
// touches only what it holds, under its lock.
struct AheadParse {
    enum class State { Waiting, Running, Done, Taken };
    std::string atlasPath;
    float scale = 1.f;
    std::mutex mutex;
    std::condition_variable finished;
    State state = State::Waiting;
    std::string jsonText, atlasText;
    SkeletonLoadResult result;
};

// By skeleton file name; the main thread's only.
std::map<std::string, std::shared_ptr<AheadParse>>& aheadParses() {
    static auto* parses = new std::map<std::string, std::shared_ptr<AheadParse>>;
    return *parses;
}

void runAheadParse(AheadParse& ahead, const std::string& jsonPath) {
    {
        std::lock_guard lock(ahead.mutex);
        if (ahead.state != AheadParse::State::Waiting) return;  // taken before it started
        ahead.state = AheadParse::State::Running;
    }
    SkeletonLoadResult result = parseFilePair(ahead.jsonText, jsonPath, ahead.atlasText, ahead.atlasPath, ahead.scale);
    std::lock_guard lock(ahead.mutex);
    ahead.result = std::move(result);
    ahead.jsonText.clear();
    ahead.atlasText.clear();
    ahead.state = AheadParse::State::Done;
    ahead.finished.notify_all();
}

// The result parsed ahead for the pair, if it was asked for with these names and scale; the
// entry is forgotten either way. A parse that has not started is done here, from the texts read
// ahead.
bool takeAheadParse(const std::string& jsonPath, const std::string& atlasPath, float scale, SkeletonLoadResult& result) {
    auto found = aheadParses().find(jsonPath);
    if (found == aheadParses().end()) return false;
    std::shared_ptr<AheadParse> ahead = found->second;
    aheadParses().erase(found);
    std::unique_lock lock(ahead->mutex);
    const bool same = ahead->atlasPath == atlasPath && ahead->scale == scale;
    if (ahead->state == AheadParse::State::Waiting) {
        ahead->state = AheadParse::State::Taken;  // its task will not start it
        if (!same) return false;
        const std::string jsonText = std::move(ahead->jsonText), atlasText = std::move(ahead->atlasText);
        lock.unlock();
        result = parseFilePair(jsonText, jsonPath, atlasText, atlasPath, scale);
        return true;
    }
    // A parse that has started is nearer its end than one begun now.
    ahead->finished.wait(lock, [&ahead] { return ahead->state == AheadParse::State::Done; });
    ahead->state = AheadParse::State::Taken;
    if (!same) return false;
    result = std::move(ahead->result);
    return true;
}

}  // namespace

bool SkeletonData::parseAhead(const std::string& jsonPath, const std::string& atlasPath, float scale) {
    if (aheadParses().count(jsonPath)) return false;
    auto ahead = std::make_shared<AheadParse>();
    ahead->atlasPath = atlasPath;
    ahead->scale = scale;
    if (!readWholeFile(atlasPath, ahead->atlasText) || !readWholeFile(jsonPath, ahead->jsonText)) return false;
    if (!engine::ImagePreloader::shared().enqueueTask([ahead, jsonPath] { runAheadParse(*ahead, jsonPath); }))
        return false;
    aheadParses()[jsonPath] = std::move(ahead);
    return true;
}

bool SkeletonData::isParsedAhead(const std::string& jsonPath) { return aheadParses().count(jsonPath) > 0; }

void SkeletonData::forgetParsedAhead() {
    for (auto& [jsonPath, ahead] : aheadParses()) {
        std::lock_guard lock(ahead->mutex);
        if (ahead->state == AheadParse::State::Waiting) ahead->state = AheadParse::State::Taken;
    }
    aheadParses().clear();
}

SkeletonLoadResult SkeletonData::load(const std::string& jsonPath, const std::string& atlasPath, float scale) {
    SkeletonLoadResult result;
    if (!takeAheadParse(jsonPath, atlasPath, scale, result)) {
        std::string atlasText, jsonText;
        if (!readWholeFile(atlasPath, atlasText)) {
            result.error = atlasPath + ": cannot be read";
            return result;
        }
        if (!readWholeFile(jsonPath, jsonText)) {
            result.error = jsonPath + ": cannot be read";
            return result;
        }
        result = parseFilePair(jsonText, jsonPath, atlasText, atlasPath, scale);
    }
    if (!result.data) return result;
    engine::TextureCache& textures = engine::TextureCache::shared();
    std::vector<engine::RefPtr<engine::Texture2D>> pages;
    for (const AtlasPage& page : result.data->atlas.pages) {
        engine::Texture2D* texture = textures.load(page.imageFile);
        if (!texture) {
            std::string error = atlasPath + ": page image '" + page.imageFile + "' is missing or broken";
            return SkeletonLoadResult{nullptr, error};
        }
        pages.emplace_back(texture);
    }
    // The data was just made by parse() and is shared with nobody yet: the pages go in before
    // it is handed out as const.
    std::const_pointer_cast<SkeletonData>(result.data)->pageTextures = std::move(pages);
    return result;
}

}  // namespace skeleton
