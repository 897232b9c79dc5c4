// The positions the game code and the art both depend on live in assets/layout.json: the art
// draws its hidden slots and contact-sheet marks from it, and these tests build each scene
// through the harness and check that its hit areas stand at the same points. A point moved on
// one side only fails here, naming the scene, the table and the entry.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/sprite.h"
#include "game/activities/horse/horse_clining.h"
#include "game/activities/prince/hair_remove.h"
#include "game/activities/prince/prince_salon.h"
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

// What a table of layout.json places: the nodes named `names` ("{i}" stands for 1, 2, ...),
// `count` of them; a table of one point places the node `names` itself.
struct Placement {
    const char* scene;
    const char* table;
    const char* names;
    int count;  // 0: the table is one point
};

const Placement kPlacements[] = {
    {"Prince_Spa", "bubbles", "Dumy_Bubbles_{i}", game::Prince_Spa::kBubbleCount},
    {"Prince_Spa", "bath_node", "Bath_Anim", 0},
    {"Hair_Remove", "foam_dabs", "Hair_Form_{i}", game::Hair_Remove::kDabCount},
    {"Prince_Salon", "foam", "Dumy_Foam_{i}", game::Prince_Salon::kFoamCount},
    {"Prince_Salon", "hair_bubbles", "Shampu_Balla_{i}", game::Prince_Salon::kHairBubbleCount},
    {"Prince_Salon", "eyes", "Dumy_Eye{i}", 2},
    {"Horse_Clining", "soap_bubbles", "Dumy_Soap_{i}", game::Horse_Clining::kSoapCount},
    {"Phase4", "decoration_outlines", "Decoration_Shadow_{i}", 2},
    {"Phase4", "wicks", "Wick_Dumy_{i}", 2},
    {"Phase4", "ring_spot", "Ring_Drop_Hint", 0},
    {"Price_Eng", "lips_area", "Lips_Dumy", 0},
};

std::string nameOf(const std::string& names, int i) {
    const auto at = names.find("{i}");
    return at == std::string::npos ? names : names.substr(0, at) + std::to_string(i) + names.substr(at + 3);
}

void PrintTo(const Placement& p, std::ostream* out) { *out << p.scene << "." << p.table; }

class LayoutTest : public GameTest {
protected:
    // Every node of `names` (entry i for "{i}" = i) stands at the table's entry i (in its parent).
    void expectNodesAt(const std::string& names, const std::vector<engine::Vec2>& table) {
        for (size_t i = 0; i < table.size(); ++i) {
            const std::string name = nameOf(names, static_cast<int>(i + 1));
            engine::Node* n = node(name);
            ASSERT_NE(n, nullptr) << name << " missing";
            EXPECT_NEAR(n->position().x, table[i].x, kTolerance) << name;
            EXPECT_NEAR(n->position().y, table[i].y, kTolerance) << name;
        }
    }
};

class PlacementTest : public LayoutTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementTest, NodesStandAtTheTable) {
    const Placement& p = GetParam();
    std::vector<engine::Vec2> table;
    if (p.count == 0) {
        const nlohmann::json& point = layoutFile()[p.scene][p.table];
        ASSERT_TRUE(point.is_array() && point.size() == 2) << p.scene << "." << p.table << " is not a point";
        table.push_back({point[0].get<float>(), point[1].get<float>()});
    } else {
        table = points(p.scene, p.table);
        ASSERT_EQ(table.size(), static_cast<size_t>(p.count)) << p.scene << "." << p.table;
    }
    launch(p.scene);
    expectNodesAt(p.names, table);
}

INSTANTIATE_TEST_SUITE_P(EveryTable, PlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<Placement>& info) {
                             return std::string(info.param.scene) + "_" + info.param.table;
                         });

// The wash draws one of two leaf layouts from its seeded random source: with either one, every
// leaf stands at its entry of the layout drawn.
TEST_F(LayoutTest, WashLeavesStandAtTheLayoutDrawn) {
    const nlohmann::json& layouts = layoutFile()["Horse_Clining"]["leaf_layouts"];
    ASSERT_TRUE(layouts.is_object()) << "Horse_Clining.leaf_layouts";
    std::set<int> drawn;
    for (uint32_t seed = 1; seed <= 8 && drawn.size() < 2; ++seed) {
        SCOPED_TRACE(seed);
        launch("Horse_Clining", 1024, 768, seed);
        const int set = layer<game::Horse_Clining>()->members().at("Leaf_Set").get<int>();
        drawn.insert(set);
        ASSERT_TRUE(layouts.contains(std::to_string(set))) << "Horse_Clining.leaf_layouts." << set;
        std::vector<engine::Vec2> table;
        for (const auto& leaf : layouts[std::to_string(set)]) table.push_back({leaf["at"][0].get<float>(), leaf["at"][1].get<float>()});
        ASSERT_EQ(table.size(), static_cast<size_t>(game::Horse_Clining::kLeafCount));
        expectNodesAt("Leaf_Dirt_{i}", table);
    }
    EXPECT_EQ(drawn.size(), 2u) << "eight seeds drew one leaf layout only";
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
        expectNodesAt("Rose_Target_{i}", table);
        auto* arrangement = need<skeleton::SkeletonAnimation>("Rose_Anim");
        EXPECT_NEAR(arrangement->position().x, node_at[0].get<float>(), kTolerance);
        EXPECT_NEAR(arrangement->position().y, node_at[1].get<float>(), kTolerance);
    }
}

}  // namespace
}  // namespace game_test
