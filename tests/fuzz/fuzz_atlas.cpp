// Feeds arbitrary bytes to the atlas parser; whatever parses is used by a skeleton with one
// slot per region (placing every region's corners and texture coordinates).
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "skeleton/pose.h"
#include "skeleton/skeleton_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string text(reinterpret_cast<const char*>(bytes), size);
    skeleton::AtlasParseResult atlas = skeleton::Atlas::parse(text, "fuzz.atlas");
    if (!atlas.ok) {
        if (atlas.error.empty()) __builtin_trap();  // a refusal must say why
        return 0;
    }
    nlohmann::json skeletonJson = {{"bones", {{{"name", "root"}}}}, {"slots", nlohmann::json::array()}};
    nlohmann::json attachments = nlohmann::json::object();
    for (size_t i = 0; i < atlas.atlas.regions.size() && i < 16; ++i) {
        const std::string slot = "s" + std::to_string(i);
        const std::string& region = atlas.atlas.regions[i].name;
        skeletonJson["slots"].push_back({{"name", slot}, {"bone", "root"}, {"attachment", "a"}});
        attachments[slot] = {{"a", {{"path", region}, {"rotation", 30}}}};
        if (atlas.atlas.findRegion(region) == nullptr) __builtin_trap();
    }
    skeletonJson["skins"] = {{"default", attachments}};
    std::string jsonText;
    try {
        jsonText = skeletonJson.dump();
    } catch (const nlohmann::json::exception&) {
        return 0;  // a region name that is not UTF-8 cannot be written as JSON
    }
    skeleton::SkeletonLoadResult r = skeleton::SkeletonData::parse(jsonText, "fuzz.json", atlas.atlas, 1.f);
    if (!r.data) return 0;
    skeleton::Pose pose(r.data);
    (void)pose.bounds({});
    return 0;
}
