// The table of the pictures each scene loads as it is built (decoded ahead of a change to it)
// holds what building the scene really loads, from a cold cache: a picture missing from it would
// be decoded in the building frame again, one too many would be decoded for nothing.
#include <algorithm>
#include <set>
#include <string>

#include "engine/render/texture.h"
#include "game/app/scenes.h"
#include "game/kit/navigation.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

class ScenePicturesTest : public GameTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ScenePicturesTest, TheTableHoldsWhatBuildingTheSceneLoads) {
    std::set<std::string> loaded;
    engine::TextureCache::shared().setLoadObserver(
        [&loaded](const std::string& file, const engine::Texture2D&) { loaded.insert(file); });
    launch(GetParam());
    engine::TextureCache::shared().setLoadObserver({});
    ASSERT_EQ(sceneName(), GetParam());
    // Pictures held inside another file (a particle list's) are decoded with it, not ahead.
    for (auto it = loaded.begin(); it != loaded.end();) it = it->find('#') != std::string::npos ? loaded.erase(it) : std::next(it);
    const std::vector<std::string>& table = game::picturesOfScene(GetParam());
    const std::set<std::string> listed(table.begin(), table.end());
    EXPECT_EQ(listed.size(), table.size()) << "a picture is listed twice";
    std::string lines;
    for (const std::string& file : loaded) lines += "\"" + file + "\", ";
    EXPECT_EQ(listed, loaded) << "the table's line for " << GetParam() << " should read:\n        {\"" << GetParam()
                              << "\", {" << lines << "}},";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ScenePicturesTest, ::testing::ValuesIn(game::sceneClassNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(ScenePicturesTable, AnUnknownSceneHasNoPictures) { EXPECT_TRUE(game::picturesOfScene("No_Such_Scene").empty()); }

}  // namespace
}  // namespace game_test
