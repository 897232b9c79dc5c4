// Loading a skeleton from its file pair: the JSON file, its atlas and the atlas page images.
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"
#include "skeleton/skeleton_data.h"

namespace skeleton {
namespace {

bool readWholeFile(const std::string& name, std::string& contents) {
    std::optional<std::string> bytes = engine::FileUtils::instance().tryReadFile(name);
    if (!bytes) return false;
    contents = std::move(*bytes);
    return true;
}

// The page image sits next to the atlas: "chars/hero.atlas" + "hero.png" -> "chars/hero.png".
std::string besideAtlas(const std::string& atlasFile, const std::string& pageName) {
    size_t slash = atlasFile.find_last_of('/');
    return slash == std::string::npos ? pageName : atlasFile.substr(0, slash + 1) + pageName;
}

}  // namespace

SkeletonLoadResult SkeletonData::load(const std::string& jsonPath, const std::string& atlasPath, float scale) {
    SkeletonLoadResult result;
    engine::TextureCache& textures = engine::TextureCache::shared();
    std::string atlasText, jsonText;
    if (!readWholeFile(atlasPath, atlasText)) {
        result.error = atlasPath + ": cannot be read";
        return result;
    }
    if (!readWholeFile(jsonPath, jsonText)) {
        result.error = jsonPath + ": cannot be read";
        return result;
    }
    AtlasParseResult atlas = Atlas::parse(atlasText, atlasPath);
    if (!atlas.ok) {
        result.error = atlas.error;
        return result;
    }
    for (AtlasPage& page : atlas.atlas.pages) page.imageFile = besideAtlas(atlasPath, page.name);

    result = parse(jsonText, jsonPath, atlas.atlas, scale);
    if (!result.data) return result;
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
