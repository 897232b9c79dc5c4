// Texture lifetime across scene changes: once a scene has been replaced (or popped, or a
// transition has played) the cache trims the textures no live node shows to its kept-bytes
// budget, least recently used first, and keeps the ones the scenes still on the stack show, as
// the same objects. Most cases run with no budget, where every unshown texture goes.
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/transition_fade.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"
#include "gl_fixture.h"

namespace engine::testing {
namespace {

constexpr float kStep = 1.f / 60.f;

class TextureLifetimeTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        freshDirector(Size(kWidth, kHeight));
        TextureCache::shared().removeAll();
        TextureCache::shared().setKeptBytesBudget(0);
        // Three images of different sizes, so that the decoded bytes tell which are cached.
        onlyOld = writePng("only-old.png", {{kRed, kRed, kRed, kRed}});              // 4 x 1
        onlyNew = writePng("only-new.png", {{kGreen, kGreen}, {kGreen, kGreen}});    // 2 x 2
        shared = writePng("shared.png", {{kBlue}, {kBlue}, {kBlue}});                // 1 x 3
    }
    void TearDown() override {
        Director::instance().reset();
        TextureCache::shared().removeAll();
        TextureCache::shared().setKeptBytesBudget(TextureCache::kDefaultKeptBytes);
        GLTest::TearDown();
    }

    // A scene showing one sprite of each file.
    static Scene* sceneShowing(std::initializer_list<std::string> files) {
        Scene* scene = Scene::create();
        for (const std::string& file : files) scene->addChild(Sprite::create(file));
        return scene;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().mainLoop(kStep);
    }
    static bool cached(const std::string& file) { return TextureCache::shared().find(file) != nullptr; }

    std::string onlyOld, onlyNew, shared;
};

TEST_F(TextureLifetimeTest, AReplacedScenesOwnTexturesAreReleasedAndDecodedAgainOnTheNextLoad) {
    Director& director = Director::instance();
    director.runWithScene(sceneShowing({onlyOld, shared}));
    frames(1);
    Texture2D* sharedTexture = TextureCache::shared().find(shared);
    ASSERT_NE(sharedTexture, nullptr);
    ASSERT_TRUE(cached(onlyOld));
    EXPECT_EQ(TextureCache::shared().decodedBytes(), (4u + 3u) * 4u);

    const size_t liveBefore = Texture2D::liveCount();
    director.replaceScene(sceneShowing({onlyNew, shared}));
    frames(1);
    EXPECT_FALSE(cached(onlyOld)) << "the old scene's own texture is still cached";
    EXPECT_EQ(TextureCache::shared().find(shared), sharedTexture) << "a texture the new scene shows was replaced";
    EXPECT_TRUE(cached(onlyNew));
    EXPECT_EQ(TextureCache::shared().size(), 2u);
    EXPECT_EQ(TextureCache::shared().decodedBytes(), (4u + 3u) * 4u) << "2 x 2 and 1 x 3 pixels";
    EXPECT_EQ(Texture2D::liveCount(), liveBefore) << "one texture made for the new scene, one freed";

    // The next load decodes the file again: a new texture, with the file's pixels.
    Texture2D* again = TextureCache::shared().load(onlyOld);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width(), 4);
    EXPECT_EQ(again->height(), 1);
    EXPECT_EQ(Texture2D::liveCount(), liveBefore + 1);
    Sprite* drawn = Sprite::createWithTexture(again);
    drawn->setPosition({32, 24});
    drawn->setScale(4.f);
    drawFrame(*renderer(), drawn);
    EXPECT_EQ(pixel(32, 24), toPixel(kRed));
}

// Until a replacing transition has played, the outgoing scene is drawn and keeps its textures;
// they go in the frame the transition finishes.
TEST_F(TextureLifetimeTest, ATransitionKeepsTheOutgoingScenesTexturesUntilItHasPlayed) {
    Director& director = Director::instance();
    director.runWithScene(sceneShowing({onlyOld}));
    frames(1);
    director.replaceScene(TransitionFade::create(0.5f, sceneShowing({onlyNew})));
    frames(20);  // a third of a second: still fading
    EXPECT_TRUE(cached(onlyOld)) << "released while the fade still shows the old scene";
    EXPECT_TRUE(cached(onlyNew));
    frames(20);
    EXPECT_FALSE(cached(onlyOld)) << "kept after the fade has played";
    EXPECT_TRUE(cached(onlyNew));
}

TEST_F(TextureLifetimeTest, APushedSceneKeepsTheSceneBelowAndItsTexturesAlive) {
    Director& director = Director::instance();
    director.runWithScene(sceneShowing({onlyOld, shared}));
    frames(1);
    Texture2D* below = TextureCache::shared().find(onlyOld);
    director.pushScene(sceneShowing({onlyNew}));
    frames(3);
    EXPECT_EQ(TextureCache::shared().find(onlyOld), below) << "the covered scene lost its texture";
    EXPECT_TRUE(cached(shared));
    EXPECT_TRUE(cached(onlyNew));

    // Popping ends the pushed scene: its texture goes, the uncovered scene's stay.
    director.popScene();
    frames(1);
    EXPECT_FALSE(cached(onlyNew));
    EXPECT_EQ(TextureCache::shared().find(onlyOld), below);
    EXPECT_TRUE(cached(shared));
}

// Only the cache's own reference makes a texture unused: one held outside any scene stays, and
// nothing is released in frames without a scene change.
TEST_F(TextureLifetimeTest, TexturesHeldOutsideTheScenesOrBetweenChangesStay) {
    Director& director = Director::instance();
    director.runWithScene(sceneShowing({onlyOld}));
    RefPtr<Texture2D> held(TextureCache::shared().load(shared));
    TextureCache::shared().load(onlyNew);  // cached, shown by nothing, but no scene has left yet
    frames(3);
    EXPECT_TRUE(cached(onlyNew)) << "released without a scene change";

    director.replaceScene(sceneShowing({}));
    frames(1);
    EXPECT_EQ(TextureCache::shared().find(shared), held.get());
    EXPECT_FALSE(cached(onlyNew));
    EXPECT_FALSE(cached(onlyOld));
    EXPECT_EQ(TextureCache::shared().releaseUnused(), 0u) << "nothing left to release";
}

// Under a budget, the unshown textures that fit stay cached (the same objects, nothing decoded
// again); past it the least recently handed out go first, and a load counts as a use.
TEST_F(TextureLifetimeTest, UnshownTexturesStayWithinTheBudgetLeastRecentlyUsedFirst) {
    TextureCache& cache = TextureCache::shared();
    cache.setKeptBytesBudget(28);  // only-old (16 bytes) and shared (12), not only-new (16) too
    Director& director = Director::instance();
    director.runWithScene(sceneShowing({onlyOld, shared}));
    frames(1);
    Texture2D* oldTexture = cache.find(onlyOld);
    Texture2D* sharedTexture = cache.find(shared);
    director.replaceScene(sceneShowing({onlyNew}));
    frames(1);
    EXPECT_EQ(cache.find(onlyOld), oldTexture) << "dropped though the budget had room";
    EXPECT_EQ(cache.find(shared), sharedTexture);
    EXPECT_EQ(cache.unusedBytes(), 28u);

    director.replaceScene(sceneShowing({}));
    frames(1);
    EXPECT_FALSE(cached(onlyOld)) << "the least recently used should have gone first";
    EXPECT_EQ(cache.find(shared), sharedTexture);
    EXPECT_TRUE(cached(onlyNew));
    EXPECT_LE(cache.unusedBytes(), 28u);

    // Loading `shared` again makes `only-new` the least recently used.
    EXPECT_EQ(cache.load(shared), sharedTexture);
    cache.setKeptBytesBudget(12);
    EXPECT_EQ(cache.releaseUnused(), 1u);
    EXPECT_FALSE(cached(onlyNew));
    EXPECT_EQ(cache.find(shared), sharedTexture);
    EXPECT_EQ(cache.unusedBytes(), 12u);
}

// A scene's worth of large pictures is not freed in one frame: each frame from the one the scene
// went in drops a few megabytes of them, least recently used first, until the rest are within
// the budget; the new scene's pictures stay throughout.
TEST_F(TextureLifetimeTest, ALeftScenesPicturesAreReleasedAFewMegabytesAFrame) {
    TextureCache& cache = TextureCache::shared();
    // 4 MB each once decoded: two fit in one frame's step, the third waits for the next.
    const size_t side = 1024;
    const std::vector<std::vector<Color4B>> rows(side, std::vector<Color4B>(side, kRed));
    ASSERT_EQ(side * side * 4 * 2, TextureCache::kReleasedBytesPerStep);
    const std::string big[3] = {writePng("big-0.png", rows), writePng("big-1.png", rows),
                                writePng("big-2.png", rows)};
    Director& director = Director::instance();
    director.runWithScene(sceneShowing({big[0], big[1], big[2], shared}));
    frames(1);
    director.replaceScene(sceneShowing({shared}));
    frames(1);
    EXPECT_FALSE(cached(big[0])) << "the least recently used goes first";
    EXPECT_FALSE(cached(big[1]));
    EXPECT_TRUE(cached(big[2])) << "12 MB freed in the frame the scene went";
    EXPECT_TRUE(cache.releasingUnused());
    frames(1);
    EXPECT_FALSE(cached(big[2]));
    EXPECT_TRUE(cached(shared)) << "a picture the new scene shows was released";
    EXPECT_FALSE(cache.releasingUnused()) << "the trim goes on once within the budget";
    EXPECT_EQ(cache.unusedBytes(), 0u);
}

}  // namespace
}  // namespace engine::testing
