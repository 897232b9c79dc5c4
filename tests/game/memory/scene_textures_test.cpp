// Textures follow the scenes within a budget: a child who goes from the map into each activity
// and back, round after round, finds the map's pictures still decoded every time it comes back,
// the pictures nothing shows never take more than the cache's budget, and nothing piles up over
// a long play.
#include <algorithm>
#include <iterator>
#include <map>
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

// Over ten rounds the pictures nothing shows take no more than the cache's budget at any stop,
// the map finds its own pictures still decoded (the same textures) every time it comes back,
// and from the second round on every stop holds what it held in the second: nothing piles up.
TEST_F(SceneTexturesTest, TenRoundsOfTheMapsEntriesStayWithinTheBudgetAndTheMapKeepsItsPictures) {
    engine::TextureCache& cache = engine::TextureCache::shared();
    ASSERT_EQ(cache.keptBytesBudget(), engine::TextureCache::kDefaultKeptBytes);
    IsFirst = true;  // a later visit: the map opens without its pan
    launch("LevelScreen");
    ASSERT_EQ(sceneName(), "LevelScreen");
    h().wait(0.5);
    std::map<std::string, const engine::Texture2D*> mapPictures;
    for (const std::string& name : cache.names()) mapPictures[name] = cache.find(name);
    ASSERT_FALSE(mapPictures.empty());

    std::vector<CacheFigures> secondRound;  // at each stop: in the activity, back on the map
    for (int round = 1; round <= kRounds; ++round) {
        for (size_t e = 0; e < std::size(kEntries); ++e) {
            SCOPED_TRACE(std::string("round ") + std::to_string(round) + ", " + kEntries[e].activity);
            ASSERT_NO_FATAL_FAILURE(enter(kEntries[e]));
            h().wait(1.0);
            const CacheFigures inActivity = cacheNow();
            EXPECT_LE(cache.unusedBytes(), cache.keptBytesBudget());
            ASSERT_NO_FATAL_FAILURE(backToTheMap());
            h().wait(0.5);
            const CacheFigures back = cacheNow();
            EXPECT_LE(cache.unusedBytes(), cache.keptBytesBudget());
            for (const auto& [name, texture] : mapPictures)
                EXPECT_EQ(cache.find(name), texture) << name << " was decoded again for the map";
            if (round == 2) {
                secondRound.push_back(inActivity);
                secondRound.push_back(back);
            } else if (round > 2) {
                EXPECT_EQ(inActivity.bytes, secondRound[2 * e].bytes);
                EXPECT_EQ(back.bytes, secondRound[2 * e + 1].bytes);
                EXPECT_EQ(back.textures, secondRound[2 * e + 1].textures);
            }
        }
    }
}

// Skeleton data stays cached for the run and holds its atlas pages: leaving the spa keeps them
// decoded (the same textures) whatever the budget, and they go once the data is dropped.
TEST_F(SceneTexturesTest, SkeletonPagesLiveAsLongAsTheirSkeletonData) {
    engine::TextureCache& cache = engine::TextureCache::shared();
    IsFirst = true;
    launch("LevelScreen");
    h().wait(0.5);
    ASSERT_NO_FATAL_FAILURE(enter(kEntries[0]));
    h().wait(0.5);
    std::map<std::string, const engine::Texture2D*> pages;
    for (const auto& [file, data] : game::mHelper::skeleRendererCache)
        if (data)
            for (const auto& page : data->atlas.pages) pages[page.imageFile] = cache.find(page.imageFile);
    ASSERT_FALSE(pages.empty());

    cache.setKeptBytesBudget(0);  // nothing unshown is kept but what something holds
    ASSERT_NO_FATAL_FAILURE(backToTheMap());
    h().wait(0.5);
    for (const auto& [file, texture] : pages) {
        EXPECT_NE(texture, nullptr) << file;
        EXPECT_EQ(cache.find(file), texture) << file << " was dropped while its skeleton data lives";
    }

    game::mHelper::clearCache();
    h().keyBack();  // to the title: a scene change, so the cache trims
    h().wait(0.5);
    size_t kept = 0;
    for (const auto& [file, texture] : pages) kept += cache.find(file) != nullptr;
    // The title's and the map's skeletons were made again from the files: their pages are
    // cached anew, but the spa's own are gone.
    EXPECT_LT(kept, pages.size());
    cache.setKeptBytesBudget(engine::TextureCache::kDefaultKeptBytes);
}

}  // namespace
}  // namespace game_test
