// The positions the game code and the art both depend on live in assets/layout.json: the art
// draws its hidden slots and contact-sheet marks from it, and these tests build each scene
// through the harness and check that its hit areas stand at the same points. A point moved on
// one side only fails here, naming the scene, the table and the entry.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/sprite.h"
#include "game/activities/prince/hair_remove.h"
#include "game/activities/prince/prince_spa.h"
#include "game/activities/wedding/phase4.h"
#include "skeleton/skeleton_animation.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

constexpr float kTolerance = 1e-3f;

const nlohmann::json& layoutFile() {
    static const nlohmann::json layout = [] {
        const std::string path = std::string(GAME_SOURCE_DIR) + "/assets/layout.json";
        std::ifstream in(path);
        if (!in) ADD_FAILURE() << "cannot read " << path;
        nlohmann::json parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_discarded()) ADD_FAILURE() << path << " does not parse";
        return parsed;
    }();
    return layout;
}

// The points of table `scene`.`table`, or none (with a failure naming it).
std::vector<engine::Vec2> points(const std::string& scene, const std::string& table) {
    std::vector<engine::Vec2> out;
    const nlohmann::json& layout = layoutFile();
    if (!layout.is_object() || !layout.contains(scene) || !layout[scene].contains(table)) {
        ADD_FAILURE() << "layout.json has no table " << scene << "." << table;
        return out;
    }
    for (const auto& p : layout[scene][table]) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            ADD_FAILURE() << scene << "." << table << "[" << out.size() << "] is not a point [x, y]";
            return {};
        }
        out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return out;
}

class LayoutTest : public GameTest {
protected:
    // Every node `prefix`_1 .. _n stands at the table's entry 1 .. n (in its parent).
    void expectNodesAt(const std::string& prefix, const std::vector<engine::Vec2>& table) {
        for (size_t i = 0; i < table.size(); ++i) {
            const std::string name = prefix + "_" + std::to_string(i + 1);
            engine::Node* n = node(name);
            ASSERT_NE(n, nullptr) << name << " missing";
            EXPECT_NEAR(n->position().x, table[i].x, kTolerance) << name;
            EXPECT_NEAR(n->position().y, table[i].y, kTolerance) << name;
        }
    }
};

TEST_F(LayoutTest, BathBubbleAreasStandAtTheTable) {
    const auto bubbles = points("Prince_Spa", "bubbles");
    ASSERT_EQ(bubbles.size(), static_cast<size_t>(game::Prince_Spa::kBubbleCount));
    launch("Prince_Spa");
    expectNodesAt("Dumy_Bubbles", bubbles);
}

// The tub's foam slots are drawn for the tub node at this point: the node must be there.
TEST_F(LayoutTest, BathTubNodeStandsWhereItsFoamSlotsWereDrawn) {
    const auto node_at = layoutFile()["Prince_Spa"]["bath_node"];
    ASSERT_TRUE(node_at.is_array() && node_at.size() == 2) << "Prince_Spa.bath_node";
    launch("Prince_Spa");
    auto* tub = need<skeleton::SkeletonAnimation>("Bath_Anim");
    EXPECT_NEAR(tub->position().x, node_at[0].get<float>(), kTolerance);
    EXPECT_NEAR(tub->position().y, node_at[1].get<float>(), kTolerance);
}

TEST_F(LayoutTest, LegFoamDabsStandAtTheTable) {
    const auto dabs = points("Hair_Remove", "foam_dabs");
    ASSERT_EQ(dabs.size(), static_cast<size_t>(game::Hair_Remove::kDabCount));
    launch("Hair_Remove");
    expectNodesAt("Hair_Form", dabs);
}

// The decorations' outlines, the wick marks and the ring's spot stand where the art draws the
// outlines' marks, the candles' wicks and the ring finger.
TEST_F(LayoutTest, WeddingOutlinesWicksAndRingSpotStandAtTheTable) {
    const auto outlines = points("Phase4", "decoration_outlines");
    const auto wicks = points("Phase4", "wicks");
    const auto ring = layoutFile()["Phase4"]["ring_spot"];
    ASSERT_EQ(outlines.size(), 2u);
    ASSERT_EQ(wicks.size(), 2u);
    ASSERT_TRUE(ring.is_array() && ring.size() == 2) << "Phase4.ring_spot";
    launch("Phase4");
    expectNodesAt("Decoration_Shadow", outlines);
    expectNodesAt("Wick_Dumy", wicks);
    engine::Node* hint = need("Ring_Drop_Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_NEAR(hint->position().x, ring[0].get<float>(), kTolerance);
    EXPECT_NEAR(hint->position().y, ring[1].get<float>(), kTolerance);
}

// The arrangement's rose slots are drawn at the targets for the skeleton node at this point: for
// every rose number the targets of the roses taking part stand at that number's row, and the
// arrangement at the node point.
TEST_F(LayoutTest, RoseTargetsStandOnTheArrangementsSlotsForEveryNumber) {
    const auto node_at = layoutFile()["Phase4"]["rose_node"];
    ASSERT_TRUE(node_at.is_array() && node_at.size() == 2) << "Phase4.rose_node";
    // A number of roses collected that gives each rose number.
    const std::pair<int, int> collected[] = {{2, 0}, {3, 15}, {4, 25}, {5, 35}, {6, 45}, {7, 50}};
    for (auto [n, total] : collected) {
        SCOPED_TRACE(n);
        const nlohmann::json& rows = layoutFile()["Phase4"]["rose_targets"];
        ASSERT_TRUE(rows.contains(std::to_string(n))) << "Phase4.rose_targets." << n;
        std::vector<engine::Vec2> table;
        for (const auto& p : rows[std::to_string(n)]) table.push_back({p[0].get<float>(), p[1].get<float>()});
        ASSERT_EQ(table.size(), static_cast<size_t>(n));
        Total_Rose = total;
        launch("Phase4");
        expectNodesAt("Rose_Target", table);
        auto* arrangement = need<skeleton::SkeletonAnimation>("Rose_Anim");
        EXPECT_NEAR(arrangement->position().x, node_at[0].get<float>(), kTolerance);
        EXPECT_NEAR(arrangement->position().y, node_at[1].get<float>(), kTolerance);
    }
}

// The contact sheet draws the princess's lips area from the table, over her drawn lips as she
// stands on stage for the lipstick: the area must stand there.
TEST_F(LayoutTest, PrincessLipsAreaStandsAtTheTable) {
    const auto lips = layoutFile()["Price_Eng"]["lips_area"];
    ASSERT_TRUE(lips.is_array() && lips.size() == 2) << "Price_Eng.lips_area";
    launch("Price_Eng");
    engine::Node* area = node("Lips_Dumy");
    ASSERT_NE(area, nullptr);
    EXPECT_NEAR(area->position().x, lips[0].get<float>(), kTolerance);
    EXPECT_NEAR(area->position().y, lips[1].get<float>(), kTolerance);
}

}  // namespace
}  // namespace game_test
