// The tables of the pictures and of the skeletons each scene loads as it is built (decoded and
// parsed ahead of a change to it) hold what building the scene really loads, from cold caches: a
// file missing from them would be decoded or parsed in the building frame again, one too many
// would be for nothing.
#include <algorithm>
#include <set>
#include <string>

#include "engine/render/image_preloader.h"
#include "engine/render/texture.h"
#include "game/app/scenes.h"
#include "game/kit/mhelper.h"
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

// The skeletons building the scene loads are the skeleton cache's files, from an empty cache.
TEST_P(ScenePicturesTest, TheSkeletonTableHoldsWhatBuildingTheSceneLoads) {
    launch(GetParam());
    ASSERT_EQ(sceneName(), GetParam());
    std::set<game::SkeletonFiles> loaded;
    for (const auto& [file, data] : game::mHelper::skeleRendererCache)
        loaded.insert({file, data ? data->atlasFile : std::string()});
    const std::vector<game::SkeletonFiles>& table = game::skeletonsOfScene(GetParam());
    const std::set<game::SkeletonFiles> listed(table.begin(), table.end());
    EXPECT_EQ(listed.size(), table.size()) << "a skeleton is listed twice";
    std::string lines;
    for (const game::SkeletonFiles& files : loaded) lines += "{\"" + files.skeleton + "\", \"" + files.atlas + "\"}, ";
    EXPECT_TRUE(listed == loaded) << "the skeleton table's line for " << GetParam() << " should read:\n        {\""
                                  << GetParam() << "\", {" << lines << "}},";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ScenePicturesTest, ::testing::ValuesIn(game::sceneClassNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Work done ahead of a scene, taken by its building. The decoding and parsing run between frames
// here, as in a build without threads, so that they keep pace with the frames the test steps.
class AheadOfASceneTest : public GameTest {
protected:
    void SetUp() override {
        engine::ImagePreloader::shared().setSameThread(true);
        GameTest::SetUp();
    }
    void TearDown() override {
        GameTest::TearDown();
        engine::ImagePreloader::shared().setSameThread(false);
    }
};

// The horse wash pushes the hoof close-up in the middle of its play, right after the comb's last
// stroke: the close-up's pictures are decoded while the wash is played (from two seconds into
// it, clear of its first frames), and the push takes them decoded instead of decoding them in
// its building frame.
TEST_F(AheadOfASceneTest, APushedCloseUpsPicturesAreDecodedWhileTheSceneBelowIsPlayedAndThePushTakesThem) {
    engine::ImagePreloader& preloader = engine::ImagePreloader::shared();
    engine::TextureCache& cache = engine::TextureCache::shared();
    launch("Horse_Clining");
    ASSERT_EQ(sceneName(), "Horse_Clining");
    std::vector<std::string> ahead;
    for (const std::string& file : game::picturesOfScene("Horse_Zoom"))
        if (!cache.find(file)) ahead.push_back(file);
    ASSERT_FALSE(ahead.empty()) << "the close-up shares every picture with the wash";
    h().wait(1.5);
    for (const std::string& file : ahead) EXPECT_FALSE(preloader.has(file)) << file << " is decoded in the first frames";
    h().wait(0.6);
    for (const std::string& file : ahead) EXPECT_TRUE(preloader.has(file)) << file << " is not decoded ahead";
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(ahead.begin(), ahead.end(), [&](const std::string& f) { return preloader.isReady(f); });
    })) << "the close-up's pictures were never decoded";

    game::pushScene("Horse_Zoom");
    h().step();
    h().step();
    ASSERT_EQ(sceneName(), "Horse_Zoom");
    for (const std::string& file : ahead) {
        EXPECT_FALSE(preloader.has(file)) << file << " was decoded ahead for nothing";
        EXPECT_NE(cache.find(file), nullptr) << file;
    }
}

// A scene expected from the map has the skeletons it loads and the map does not parsed ahead;
// building it takes them.
TEST_F(AheadOfASceneTest, AnExpectedScenesSkeletonsAreParsedAheadAndItsBuildingTakesThem) {
    launch("LevelScreen");
    ASSERT_EQ(sceneName(), "LevelScreen");
    std::vector<std::string> ahead;
    for (const game::SkeletonFiles& files : game::skeletonsOfScene("Horse_Riding"))
        if (!game::mHelper::skeleRendererCache.count(files.skeleton)) ahead.push_back(files.skeleton);
    ASSERT_FALSE(ahead.empty());
    game::expectScene("Horse_Riding");
    for (const std::string& file : ahead) EXPECT_TRUE(skeleton::SkeletonData::isParsedAhead(file)) << file;
    h().step();
    game::replaceWithScene("Horse_Riding");
    h().step();
    ASSERT_EQ(sceneName(), "Horse_Riding");
    for (const std::string& file : ahead) {
        EXPECT_FALSE(skeleton::SkeletonData::isParsedAhead(file)) << file << " was parsed ahead for nothing";
        ASSERT_TRUE(game::mHelper::skeleRendererCache.count(file)) << file;
        EXPECT_FALSE(game::mHelper::skeleRendererCache.at(file)->bones.empty()) << file;
    }
}

TEST(ScenePicturesTable, AnUnknownSceneHasNoPictures) { EXPECT_TRUE(game::picturesOfScene("No_Such_Scene").empty()); }

}  // namespace
}  // namespace game_test
