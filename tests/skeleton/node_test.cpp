// The skeleton node on a real headless GL context: what it draws (pixels read back), its
// batching, its bounding box, its slots and tracks, and loading the file pair from disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <fstream>
#include <memory>

#include "engine/base/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/image_preloader.h"
#include "engine/render/png_io.h"
#include "engine/render/renderer.h"
#include "engine/scene/scheduler.h"
#include "fixture.h"
#include "skeleton/skeleton_animation.h"

namespace skeleton::testing {
namespace {

using Pixel = std::array<int, 4>;
// Expected colours carry alpha 255 even where a half-transparent slot is drawn or nothing is drawn
// at all, so comparing whole pixels also checks the frame's alpha.
constexpr Pixel kBlack{0, 0, 0, 255}, kBlue{0, 0, 255, 255}, kRed{255, 0, 0, 255},
    kGreen{0, 255, 0, 255}, kMagenta{255, 0, 255, 255};

// The stream is a temporary, so the file is flushed and closed before the function returns and the
// next load can read it. Binary mode keeps the line ends exactly as they are in the fixture text.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Writes a w x h PNG whose pixel (x, y) (y from the top) is colour(x, y).
template <typename ColourAt>
void writeImage(const std::filesystem::path& path, int w, int h, ColourAt colourAt) {
    engine::Image image{w, h, std::vector<uint8_t>(size_t(w * h * 4))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Pixel c = colourAt(x, y);
            // Rows follow one another without padding, four bytes to a pixel. In the 16-wide page,
            // pixel (8, 0) starts at byte 32 and pixel (0, 1) at byte 64.
            for (int k = 0; k < 4; ++k) image.rgba[size_t((y * w + x) * 4 + k)] = uint8_t(c[size_t(k)]);
        }
    std::string error;
    // A fatal assertion leaves only this function, which therefore has to return void; the caller
    // goes on and the failure is reported by the test run.
    ASSERT_TRUE(engine::encodePngFile(path.string(), image, error)) << error;
}

// The fixture's files: stick.json, stick.atlas, stick.png (body blue | hand red) and
// second.png (the arrow stored turned: green rows above magenta rows).
void writeFixtureFiles(const std::filesystem::path& dir) {
    writeText(dir / "stick.json", kSkeletonJson);
    writeText(dir / "stick.atlas", kAtlasText);
    // The split at x = 8 matches the atlas, where "body" starts at 0, 0 and "hand_red" at 8, 0,
    // both 8 x 8.
    writeImage(dir / "stick.png", 16, 8, [](int x, int) { return x < 8 ? kBlue : kRed; });
    // The page is 4 wide and 8 high because the 8 x 4 arrow region lies in it on its side.
    writeImage(dir / "second.png", 4, 8, [](int, int y) { return y < 4 ? kGreen : kMagenta; });
}

// Tests share one GL context, one renderer and one loaded skeleton, which are made once for the
// suite, while each test starts with a node of its own. Slot colours and tracks belong to the
// node, so a test may change them freely; anything it changes in the shared scheduler or preloader
// it has to put back.
class SkeletonNode : public ::testing::Test {
protected:
    static constexpr int kWidth = 64, kHeight = 48;

    static void SetUpTestSuite() {
        engine::Log::setEcho(false);
        std::string error;
        // The context comes before the renderer and the load, since the load also creates the page
        // textures, and GL objects can only be made with a context.
        context() = engine::HeadlessContext::create(kWidth, kHeight, engine::SurfaceFormat{}, error);
        ASSERT_TRUE(context()) << error;
        renderer() = std::make_unique<engine::Renderer>(engine::Size(kWidth, kHeight));
        directory() = freshDirectory("node");
        writeFixtureFiles(directory());
        SkeletonLoadResult r = SkeletonData::load(file("stick.json"), file("stick.atlas"), 1.f);
        ASSERT_TRUE(r.data) << r.error;
        shared() = r.data;
    }
    // Runs in the reverse order of the setup: the data and any nodes still in the release pool go
    // first, then the renderer, and the context last, because GL objects must be deleted while
    // their context exists.
    static void TearDownTestSuite() {
        shared().reset();
        engine::ReleasePool::shared().drain();
        renderer().reset();
        context().reset();
        std::filesystem::remove_all(directory());
    }

    // The assertion repeats the suite's check because a failure there only left the suite's setup.
    // Clearing the captured log lets a test look for messages without finding those of an earlier
    // one.
    void SetUp() override {
        ASSERT_TRUE(context());
        context()->makeCurrent();
        engine::Log::clearCaptured();
        node = make();
    }
    // Tests don't release the nodes they create; draining the pool does it, so a node pointer is
    // good only until its test ends unless the test retains it.
    void TearDown() override { engine::ReleasePool::shared().drain(); }

    // These accessors hold function-local statics, built on first use and shared by the suite.
    // They would otherwise live until the process exits, which is why the suite's teardown empties
    // them itself.
    static std::unique_ptr<engine::HeadlessContext>& context() { static std::unique_ptr<engine::HeadlessContext> c; return c; }
    static std::unique_ptr<engine::Renderer>& renderer() { static std::unique_ptr<engine::Renderer> r; return r; }
    static std::filesystem::path& directory() { static std::filesystem::path d; return d; }
    static SkeletonDataPtr& shared() { static SkeletonDataPtr d; return d; }
    static std::string file(const char* name) { return (directory() / name).string(); }

    // A node from the shared load, its origin at (20, 20).
    static SkeletonAnimation* make() {
        SkeletonAnimation* n = SkeletonAnimation::create(shared());
        // With this offset a skeleton point (x, y) falls on pixel (20 + x, 20 + y): the hand's
        // centre (10, 0) is read at (30, 20) and the arrow's (0, -15) at (20, 5).
        if (n) n->setPosition(20.f, 20.f);
        return n;
    }

    // Draws the node alone on black and returns the frame's draw calls.
    int draw(SkeletonAnimation* n) {
        renderer()->beginFrame();
        // The identity transform and parent opacity of 1 leave the node's own position, scale and
        // opacity as the only influences on the picture.
        n->visit(*renderer(), engine::AffineTransform::identity(), 1.f);
        renderer()->endFrame();
        // Read after endFrame, since the count is that of the last finished frame.
        return renderer()->drawCallsLastFrame();
    }
    Pixel pixel(int x, int y) {
        uint8_t p[4] = {};
        engine::Renderer::readPixels(x, y, 1, 1, p);
        // The bytes are widened to int so that differences can be negative and failure messages
        // print numbers instead of characters.
        return {p[0], p[1], p[2], p[3]};
    }

    SkeletonAnimation* node = nullptr;
};

TEST_F(SkeletonNode, DrawsTheSetupPoseInOneBatch) {
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(draw(node), 1) << "both regions are on one page";
    EXPECT_EQ(pixel(20, 20), kBlue) << "body at the node's position";
    EXPECT_EQ(pixel(30, 20), kRed) << "hand 10 to the right";
    EXPECT_EQ(pixel(20, 8), kBlack) << "the arrow slot has no setup attachment";
    EXPECT_EQ(pixel(40, 20), kBlack);
}

TEST_F(SkeletonNode, TimelinesChangeWhatIsDrawn) {
    struct Case {
        const char* animation;
        float time;
        std::vector<std::pair<std::array<int, 2>, Pixel>> expected;
        int drawCalls;
    };
    // Fade is halfway from alpha 1 to 0 at 0.5, so blue 255 over black becomes about 128. Swing
    // has turned the arm by 90 degrees at 1, which moves the hand's centre from (10, 0) to (4, 6),
    // pixel (24, 26). The arrow covers x 16 to 24 with its colours meeting at 20, and its second
    // page costs a second draw call.
    const Case cases[] = {
        {"HideHand", 0.f, {{{30, 20}, kBlack}, {{20, 20}, kBlue}}, 1},
        {"Fade", 0.5f, {{{20, 20}, Pixel{0, 0, 128, 255}}, {{30, 20}, kRed}}, 1},
        // The arrow's region is stored turned in its page: drawn upright, green left, magenta right.
        {"ShowArrow", 0.f, {{{18, 5}, kGreen}, {{22, 5}, kMagenta}, {{20, 20}, kBlue}}, 2},
        {"Swing", 1.f, {{{24, 26}, kRed}, {{30, 20}, kBlack}}, 1},
    };
    for (const Case& c : cases) {
        // A new node for each case keeps the pose and tracks of the previous animation out of the
        // picture.
        SkeletonAnimation* n = make();
        ASSERT_TRUE(n->setAnimation(0, c.animation, false));
        // Calling update directly sets the animation time exactly, without the scheduler and
        // without putting the node on stage.
        n->update(c.time);
        EXPECT_EQ(draw(n), c.drawCalls) << c.animation;
        for (const auto& [at, colour] : c.expected) {
            Pixel got = pixel(at[0], at[1]);
            // The tolerance of 2 allows for rounding in the blend, as half of 255 is not a whole
            // number.
            for (size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(got[k], colour[k], 2) << c.animation << " at " << at[0] << "," << at[1];
        }
    }
}

TEST_F(SkeletonNode, SlotAlphaIsKeptAsWrittenAndClampedWhenDrawn) {
    struct Case { float alpha; Pixel body; };
    // The values outside 0 to 1 show the clamping: 1.7 draws like 1 and -0.4 like 0, while
    // slotAlpha still returns 1.7 and -0.4.
    const Case cases[] = {{0.f, kBlack}, {1.7f, kBlue}, {-0.4f, kBlack}, {1.f, kBlue}};
    for (const Case& c : cases) {
        node->setSlotAlpha("Body", c.alpha);
        EXPECT_FLOAT_EQ(node->slotAlpha("Body"), c.alpha) << "stored unchanged";
        draw(node);
        EXPECT_EQ(pixel(20, 20), c.body) << c.alpha;
        EXPECT_EQ(pixel(30, 20), kRed) << "other slots untouched";
    }
    node->setSlotColor("Hand", {1.f, 1.f, 1.f, 0.5f});
    node->setOpacity(128);
    draw(node);
    Pixel hand = pixel(30, 20);
    // 0.5 times 128/255 is about 0.251, and 255 times that is 64.
    EXPECT_NEAR(hand[0], 64, 2) << "slot alpha times node opacity";
}

TEST_F(SkeletonNode, UnknownSlotsIgnoreWritesAndReadZero) {
    // "body" is the name of the attachment and "Body" that of the slot, so an attachment's name
    // doesn't find its slot either.
    EXPECT_EQ(node->findSlot("body"), nullptr) << "names are case-sensitive";
    node->setSlotAlpha("Nope", 0.f);
    node->setSlotColor("Nope", {0.f, 0.f, 0.f, 0.f});
    // Zero is also what a fully transparent slot returns; only findSlot, which gives null, tells
    // an unknown slot from a hidden one.
    EXPECT_FLOAT_EQ(node->slotAlpha("Nope"), 0.f);
    EXPECT_EQ(node->slotColor("Nope"), (engine::Color4F{0.f, 0.f, 0.f, 0.f}));
    draw(node);
    EXPECT_EQ(pixel(20, 20), kBlue);
    ASSERT_NE(node->findSlot("Body"), nullptr);
    EXPECT_FLOAT_EQ(node->findSlot("Body")->color.a, 1.f);
}

TEST_F(SkeletonNode, TwoNodesFromOneLoadKeepTheirOwnSlotsAndTracks) {
    SkeletonAnimation* other = make();
    node->setSlotAlpha("Hand", 0.f);
    node->setAnimation(1, "Swing", true);
    // Adding to an empty track starts the animation at once, so Fade becomes current and only Step
    // waits in the queue.
    other->addAnimation(1, "Fade", false);
    other->addAnimation(1, "Step", false);
    EXPECT_FLOAT_EQ(other->slotAlpha("Hand"), 1.f);
    EXPECT_EQ(node->currentAnimation(1), "Swing");
    EXPECT_EQ(node->queuedCount(1), 0u);
    EXPECT_EQ(other->currentAnimation(1), "Fade");
    EXPECT_EQ(other->queuedCount(1), 1u);
    node->clearTracks();
    EXPECT_EQ(other->currentAnimation(1), "Fade");
    EXPECT_EQ(node->data(), other->data()) << "the data is shared, not copied";
}

TEST_F(SkeletonNode, BoundingBoxIsWhatIsDrawnInTheParentsSpace) {
    node->setScale(2.f);
    // Body -4..4 and hand 6..14 by -4..4, doubled, around (20, 20).
    expectRectNear(node->boundingBox(), engine::Rect(12, 12, 36, 16), "box");
    // The hand now covers 0 to 8 by 2 to 10, and together with the body -4 to 8 by -4 to 10.
    // Doubled around (20, 20) that is 12 to 36 by 12 to 40, hence 24 x 28.
    node->setAnimation(0, "Swing", false);
    node->update(1.f);
    expectRectNear(node->boundingBox(), engine::Rect(12, 12, 24, 28), "follows the pose");
    node->setSlotAlpha("Hand", 0.f);
    expectRectNear(node->boundingBox(), engine::Rect(12, 12, 16, 16), "a hidden slot is not drawn");
    // The remaining box ends at 28 on both axes, so a rectangle starting at 27 still overlaps its
    // corner.
    EXPECT_TRUE(node->boundingBox().intersectsRect(engine::Rect(27, 27, 2, 2)));
    EXPECT_FALSE(node->boundingBox().containsPoint({40.f, 40.f}));
}

TEST_F(SkeletonNode, ClearingTracksReturnsToTheSetupPoseAtOnce) {
    node->setAnimation(0, "Swing", true);
    node->addAnimation(0, "Step", false);
    node->update(1.f);
    node->clearTracks();
    EXPECT_EQ(node->currentAnimation(0), "");
    EXPECT_EQ(node->queuedCount(0), 0u);
    // No update runs after clearTracks, so it has to reset the pose itself. The box is the setup
    // pose again: body from -4 and hand up to 14, 18 wide.
    expectRectNear(node->boundingBox(), engine::Rect(16, 16, 18, 8), "without another update");
    draw(node);
    EXPECT_EQ(pixel(30, 20), kRed);
}

TEST_F(SkeletonNode, UnknownAnimationsAndTracksAreLoggedAndIgnored) {
    // A running animation is needed first, so that the refused calls below can be seen to leave it
    // alone.
    node->setAnimation(0, "Swing", true);
    EXPECT_FALSE(node->setAnimation(0, "swing", true));
    EXPECT_FALSE(node->addAnimation(1, "Dance", false));
    // Tracks run from 0 to kTrackCount - 1; these two calls try the numbers just outside either
    // end.
    EXPECT_FALSE(node->addAnimation(-1, "Fade", false));
    EXPECT_FALSE(node->addAnimation(AnimationState::kTrackCount, "Fade", false));
    EXPECT_TRUE(engine::Log::contains("stick.json: setAnimation: no animation \"swing\""));
    EXPECT_TRUE(engine::Log::contains("no animation \"Dance\""));
    EXPECT_TRUE(engine::Log::contains("track -1"));
    EXPECT_EQ(node->currentAnimation(0), "Swing") << "the track goes on unchanged";
    EXPECT_EQ(node->currentAnimation(1), "");
}

TEST_F(SkeletonNode, ListsAnimationsWithDurationsInFileOrder) {
    std::vector<SkeletonAnimation::AnimationInfo> list = node->animations();
    ASSERT_EQ(list.size(), node->animationNames().size());
    ASSERT_GE(list.size(), 4u);
    EXPECT_EQ(list[0].name, "Swing");
    EXPECT_EQ(list[3].name, "ShowArrow");
    // The duration is the time of the animation's last key, 0.25, although that key names the same
    // attachment as the first.
    EXPECT_FLOAT_EQ(list[3].duration, 0.25f);
    EXPECT_EQ(node->skeletonFile(), file("stick.json"));
}

TEST_F(SkeletonNode, AdvancesOnTheFrameUpdateOnlyWhileRunningAndNotPaused) {
    // The test takes its own reference while it leads the node through entering, pausing and
    // leaving, and gives it back with the release at the end.
    node->retain();
    node->setAnimation(0, "Swing", true);
    engine::Scheduler::shared().update(0.25);
    EXPECT_FLOAT_EQ(node->state().trackTime(0), 0.f) << "not on stage yet";
    node->onEnter();
    engine::Scheduler::shared().update(0.25);
    EXPECT_FLOAT_EQ(node->state().trackTime(0), 0.25f);
    node->pause();
    engine::Scheduler::shared().update(0.25);
    EXPECT_FLOAT_EQ(node->state().trackTime(0), 0.25f) << "paused with its node";
    node->resume();
    engine::Scheduler::shared().update(0.25);
    // Four steps of 0.25 were made, but the one before onEnter and the one during the pause don't
    // count, and time missed in a pause is not caught up.
    EXPECT_FLOAT_EQ(node->state().trackTime(0), 0.5f);
    // The scheduler outlives this test, so the node leaves the stage and is cleaned up before its
    // reference is given up.
    node->onExit();
    node->cleanup();
    node->release();
}

TEST_F(SkeletonNode, LoadingRefusesMissingOrBrokenFilesByName) {
    // Files are removed and broken here, so the test works on its own copy and leaves the suite's
    // directory intact.
    std::filesystem::path dir = freshDirectory("load");
    writeFixtureFiles(dir);
    auto path = [&](const char* name) { return (dir / name).string(); };
    std::filesystem::remove(dir / "second.png");
    writeText(dir / "broken.atlas", replaced(kAtlasText, "xy: 8, 0", "xy: 8"));
    writeText(dir / "other.atlas", replaced(kAtlasText, "second.png", "third.png"));
    // Only the page's file name and its loading matter here, so any valid PNG will do.
    std::filesystem::copy_file(dir / "stick.png", dir / "third.png");

    struct Case { const char* json; const char* atlas; std::string error; };
    // second.png is missing in all four cases, yet only the last reports it: unreadable texts and
    // atlas errors are found before the page images are loaded.
    const Case cases[] = {
        {"absent.json", "stick.atlas", path("absent.json") + ": cannot be read"},
        {"stick.json", "absent.atlas", path("absent.atlas") + ": cannot be read"},
        {"stick.json", "broken.atlas", path("broken.atlas") + ": line 12: 'xy' needs two numbers"},
        {"stick.json", "stick.atlas", "page image '" + path("second.png") + "' is missing or broken"},
    };
    for (const Case& c : cases) {
        SkeletonLoadResult r = SkeletonData::load(path(c.json), path(c.atlas), 1.f);
        EXPECT_FALSE(r.data) << c.error;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << "got " << r.error;
    }
    SkeletonLoadResult r = SkeletonData::load(path("stick.json"), path("other.atlas"), 0.5f);
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->atlas.pages[1].imageFile, path("third.png")) << "pages sit next to their atlas";
    SkeletonAnimation* small = SkeletonAnimation::create(r.data);
    // At scale 1 the box runs from -4 to 14 by -4 to 4; halved, it is -2 to 7 by -2 to 2. This
    // node was not moved from the origin.
    expectRectNear(small->boundingBox(), engine::Rect(-2, -2, 9, 4), "the load scale halves everything");
    std::filesystem::remove_all(dir);
}

// A file pair parsed ahead loads the same data, from the texts read when it was asked for (its
// files are gone by the load): whether the parse ran on the worker, between frames, or had not
// started when the load came.
TEST_F(SkeletonNode, AFilePairParsedAheadLoadsTheSameDataFromTheTextsReadAhead) {
    engine::ImagePreloader& preloader = engine::ImagePreloader::shared();
    struct Case { const char* name; bool sameThread; bool pumped; };
    // With sameThread set, the parse waits for pump, so leaving pump out gives the case where
    // nothing has been parsed yet. On the worker the parse may or may not be finished when the
    // load comes, and the result must be the same.
    const Case cases[] = {{"on the worker", false, false}, {"between frames", true, true}, {"not started", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path dir = freshDirectory("ahead");
        writeFixtureFiles(dir);
        const std::string json = (dir / "stick.json").string(), atlas = (dir / "stick.atlas").string();
        preloader.setSameThread(c.sameThread);
        ASSERT_TRUE(SkeletonData::parseAhead(json, atlas, 0.5f));
        EXPECT_FALSE(SkeletonData::parseAhead(json, atlas, 0.5f)) << "asked twice";
        EXPECT_TRUE(SkeletonData::isParsedAhead(json));
        if (c.pumped) preloader.pump();
        // Only the two texts go; the PNG pages stay because they are still read from disk at the
        // load.
        std::filesystem::remove(dir / "stick.json");
        std::filesystem::remove(dir / "stick.atlas");

        SkeletonLoadResult r = SkeletonData::load(json, atlas, 0.5f);
        ASSERT_TRUE(r.data) << r.error;
        EXPECT_FALSE(SkeletonData::isParsedAhead(json)) << "kept after its load";
        // The reference is parsed from the strings in memory, so it depends neither on the disk
        // nor on the preloader.
        const SkeletonDataPtr parsed = fixtureData(0.5f);
        EXPECT_EQ(r.data->skeletonFile, json);
        ASSERT_EQ(r.data->bones.size(), parsed->bones.size());
        EXPECT_FLOAT_EQ(r.data->bones[1].x, parsed->bones[1].x);
        ASSERT_EQ(r.data->animations.size(), parsed->animations.size());
        for (size_t i = 0; i < parsed->animations.size(); ++i)
            EXPECT_EQ(r.data->animations[i].name, parsed->animations[i].name);
        ASSERT_EQ(r.data->pageTextures.size(), 2u) << "the pages are loaded as without parsing ahead";
        EXPECT_EQ(r.data->atlas.pages[1].imageFile, (dir / "second.png").string());
        SkeletonAnimation* small = SkeletonAnimation::create(r.data);
        expectRectNear(small->boundingBox(), engine::Rect(-2, -2, 9, 4), "parsed at the load scale");
        std::filesystem::remove_all(dir);
    }
    // The preloader is shared by the whole process, so later tests must find it back on its worker
    // thread.
    preloader.setSameThread(false);
}

// What was parsed ahead is taken only for the same atlas and scale; a broken file parsed ahead
// fails its load with the error it has without parsing ahead; what is forgotten is read again.
TEST_F(SkeletonNode, AFilePairParsedAheadIsTakenOnlyAsItWasAskedFor) {
    std::filesystem::path dir = freshDirectory("ahead-other");
    writeFixtureFiles(dir);
    // The Hand slot now names a bone the skeleton doesn't have, which makes the JSON valid but the
    // skeleton unusable.
    writeText(dir / "broken.json", replaced(kSkeletonJson, "\"bone\": \"arm\"", "\"bone\": \"leg\""));
    auto path = [&](const char* name) { return (dir / name).string(); };

    const SkeletonLoadResult plainBroken = SkeletonData::load(path("broken.json"), path("stick.atlas"), 1.f);
    ASSERT_FALSE(plainBroken.data);
    // Asking succeeds even for a broken skeleton, since the files can be read; the error comes out
    // only at the load.
    ASSERT_TRUE(SkeletonData::parseAhead(path("broken.json"), path("stick.atlas"), 1.f));
    const SkeletonLoadResult aheadBroken = SkeletonData::load(path("broken.json"), path("stick.atlas"), 1.f);
    EXPECT_FALSE(aheadBroken.data);
    EXPECT_EQ(aheadBroken.error, plainBroken.error);

    ASSERT_TRUE(SkeletonData::parseAhead(path("stick.json"), path("stick.atlas"), 0.5f));
    SkeletonLoadResult full = SkeletonData::load(path("stick.json"), path("stick.atlas"), 1.f);
    ASSERT_TRUE(full.data) << full.error;
    // A load at another scale doesn't use what was parsed ahead, but still removes it.
    EXPECT_FALSE(SkeletonData::isParsedAhead(path("stick.json")));
    SkeletonAnimation* node = SkeletonAnimation::create(full.data);
    expectRectNear(node->boundingBox(), engine::Rect(-4, -4, 18, 8), "the scale asked for at the load");

    ASSERT_TRUE(SkeletonData::parseAhead(path("stick.json"), path("stick.atlas"), 1.f));
    SkeletonData::forgetParsedAhead();
    EXPECT_FALSE(SkeletonData::isParsedAhead(path("stick.json")));
    // With the file gone, the load can succeed only from a parse that was kept, so its failure
    // proves that the parse was forgotten.
    std::filesystem::remove(dir / "stick.json");
    SkeletonLoadResult gone = SkeletonData::load(path("stick.json"), path("stick.atlas"), 1.f);
    EXPECT_FALSE(gone.data) << "a forgotten parse was taken";
    EXPECT_NE(gone.error.find("cannot be read"), std::string::npos) << gone.error;

    // A file that can't be read is refused at once and leaves no entry behind.
    EXPECT_FALSE(SkeletonData::parseAhead(path("absent.json"), path("stick.atlas"), 1.f));
    EXPECT_FALSE(SkeletonData::isParsedAhead(path("absent.json")));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace skeleton::testing
