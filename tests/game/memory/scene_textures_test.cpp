// Textures follow the scenes: a child who goes from the map into each activity and back, round
// after round, finds the map holding the same textures every time it comes back, and each
// activity no more than the first time. Nothing piles up in the texture cache over a long play.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "game/app/globals.h"
#include "game/kit/mhelper.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

constexpr int kRounds = 10;

struct CacheFigures {
    size_t textures = 0;
    size_t bytes = 0;
};

CacheFigures cacheNow() { return {engine::TextureCache::shared().size(), engine::TextureCache::shared().decodedBytes()}; }

struct MapEntry {
    const char* picture;  // tapped on the map
    const char* activity;
};
constexpr MapEntry kEntries[] = {{"Bath_Character", "Prince_Spa"},
                                 {"Care_Front", "Horse_Clining"},
                                 {"Ride_Sign", "Horse_Riding"},
                                 {"Wedding_Sign", "Phase4"}};

class SceneTexturesTest : public GameTest {
protected:
    // On the map: scrolls the entry's picture to the middle of the screen and taps it; the
    // activity opens a second later.
    void enter(const MapEntry& entry) {
        engine::Node* landscape = need<engine::Node>("Backgroud_Layer");
        engine::Node* picture = need<engine::Node>(entry.picture);
        ASSERT_TRUE(landscape && picture);
        const float lowest = static_cast<float>(iphonPos) - 1364.f, highest = 116.f - iphonPos;
        landscape->setPositionX(std::clamp(512.f - picture->boundingBox().center().x, lowest, highest));
        h().tap(centerOf(entry.picture));
        ASSERT_TRUE(waitUntil([&] { return sceneName() == entry.activity; }, 2.0)) << entry.activity;
    }
    void backToTheMap() {
        h().keyBack();
        ASSERT_TRUE(waitUntil([&] { return sceneName() == "LevelScreen"; }, 2.0)) << "Back did not reach the map";
    }
};

TEST_F(SceneTexturesTest, TenRoundsOfTheMapsEntriesKeepTheCacheToWhatTheRunningSceneShows) {
    IsFirst = true;  // a later visit: the map opens without its pan
    launch("LevelScreen");
    ASSERT_EQ(sceneName(), "LevelScreen");
    h().wait(0.5);
    const CacheFigures map = cacheNow();
    ASSERT_GT(map.textures, 0u);

    std::vector<CacheFigures> firstRound;  // in each activity, the first time
    size_t largestScene = map.bytes;
    for (int round = 1; round <= kRounds; ++round) {
        for (size_t e = 0; e < std::size(kEntries); ++e) {
            SCOPED_TRACE(std::string("round ") + std::to_string(round) + ", " + kEntries[e].activity);
            ASSERT_NO_FATAL_FAILURE(enter(kEntries[e]));
            h().wait(1.0);
            const CacheFigures inActivity = cacheNow();
            if (round == 1) {
                firstRound.push_back(inActivity);
                largestScene = std::max(largestScene, inActivity.bytes);
            } else {
                EXPECT_LE(inActivity.textures, firstRound[e].textures);
                EXPECT_LE(inActivity.bytes, firstRound[e].bytes);
            }
            ASSERT_NO_FATAL_FAILURE(backToTheMap());
            h().wait(0.5);
            // Back on the map the cache holds what the map shows, as on the first visit: the
            // activity's images are gone.
            const CacheFigures back = cacheNow();
            EXPECT_EQ(back.textures, map.textures);
            EXPECT_EQ(back.bytes, map.bytes);
        }
    }
    // Never more than the largest scene's own images at once (not the sum over the scenes).
    size_t sumOfScenes = map.bytes;
    for (const CacheFigures& figures : firstRound) sumOfScenes += figures.bytes;
    EXPECT_LT(largestScene, sumOfScenes);
}

// Skeleton data stays cached for the run, but the atlas pages its nodes drew are released with
// them: leaving the spa drops every image only the spa showed, its skeletons' pages among them,
// and coming back loads the same set again.
TEST_F(SceneTexturesTest, AnActivitysImagesAndSkeletonPagesGoWithItAndComeBackWithIt) {
    IsFirst = true;
    launch("LevelScreen");
    h().wait(0.5);
    const std::vector<std::string> onTheMap = engine::TextureCache::shared().names();
    ASSERT_NO_FATAL_FAILURE(enter(kEntries[0]));
    h().wait(0.5);
    const CacheFigures inSpa = cacheNow();
    const std::vector<std::string> inTheSpa = engine::TextureCache::shared().names();
    std::vector<std::string> spaOnly;
    std::set_difference(inTheSpa.begin(), inTheSpa.end(), onTheMap.begin(), onTheMap.end(), std::back_inserter(spaOnly));
    ASSERT_FALSE(spaOnly.empty());
    int skeletonPages = 0;
    for (const auto& [file, data] : game::mHelper::skeleRendererCache)
        if (data)
            for (const auto& page : data->atlas.pages)
                skeletonPages += std::count(spaOnly.begin(), spaOnly.end(), page.imageFile) > 0;
    EXPECT_GT(skeletonPages, 0) << "the spa showed no skeleton page of its own";

    ASSERT_NO_FATAL_FAILURE(backToTheMap());
    h().wait(0.5);
    for (const std::string& file : spaOnly)
        EXPECT_EQ(engine::TextureCache::shared().find(file), nullptr) << file << " outlived the spa";
    EXPECT_FALSE(game::mHelper::skeleRendererCache.empty()) << "the skeleton data is kept for the run";

    ASSERT_NO_FATAL_FAILURE(enter(kEntries[0]));
    h().wait(0.5);
    EXPECT_EQ(engine::TextureCache::shared().names(), inTheSpa);
    EXPECT_EQ(cacheNow().bytes, inSpa.bytes);
}

}  // namespace
}  // namespace game_test
