// The wash's hit areas stand where the art drew what they stand for: the soap areas on the
// horse's bubble slots and the leaves on its leaf slots, both read by the art from
// assets/layout.json. A point moved on one side only fails here.
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "tests/game/horse_clining/horse_fixture.h"

namespace game_test {
namespace {

const nlohmann::json& washLayout() {
    static const nlohmann::json table = [] {
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/layout.json");
        nlohmann::json parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
        return parsed.is_object() && parsed.contains("Horse_Clining") ? parsed["Horse_Clining"] : nlohmann::json();
    }();
    return table;
}

class HorseLayoutTest : public HorseTest {};

TEST_F(HorseLayoutTest, SoapAreasStandAtTheArtsBubbles) {
    const nlohmann::json& bubbles = washLayout()["soap_bubbles"];
    ASSERT_EQ(bubbles.size(), static_cast<size_t>(kSoaps));
    launchWash();
    for (int k = 1; k <= kSoaps; ++k) {
        const engine::Vec2 at = sprite(soap(k))->position();
        EXPECT_NEAR(at.x, bubbles[k - 1][0].get<float>(), 1e-3f) << soap(k);
        EXPECT_NEAR(at.y, bubbles[k - 1][1].get<float>(), 1e-3f) << soap(k);
    }
}

TEST_F(HorseLayoutTest, LeavesStandAtTheArtsLeavesInBothLayouts) {
    std::set<int> checked;
    for (uint32_t seed = 1; seed <= 8 && checked.size() < 2; ++seed) {
        launchWash(seed);
        const int set = leafSet();
        if (!checked.insert(set).second) continue;
        const nlohmann::json& leaves = washLayout()["leaf_layouts"][std::to_string(set)];
        ASSERT_EQ(leaves.size(), static_cast<size_t>(kLeaves)) << "layout " << set;
        for (int k = 1; k <= kLeaves; ++k) {
            const nlohmann::json& entry = leaves[k - 1];
            const engine::Vec2 at = sprite(leaf(k))->position();
            EXPECT_NEAR(at.x, entry["at"][0].get<float>(), 1e-3f) << "layout " << set << " " << leaf(k);
            EXPECT_NEAR(at.y, entry["at"][1].get<float>(), 1e-3f) << "layout " << set << " " << leaf(k);
            EXPECT_EQ(textureOf(leaf(k)), "phase2lefdirt" + std::to_string(entry["leaf"].get<int>()) + ".png")
                << "layout " << set << " " << leaf(k);
        }
    }
    EXPECT_EQ(checked.size(), 2u);
}

}  // namespace
}  // namespace game_test
