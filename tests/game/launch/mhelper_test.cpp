// The skeleton factory with its process-wide cache, and the slot helpers. The game fixture
// empties the cache before each test, so every test starts with nothing loaded.
#include <algorithm>
#include <functional>

#include "engine/base/log.h"
#include "game/kit/mhelper.h"
#include "tests/game/game_fixture.h"
#include "tests/game/launch/probe_skeleton.h"

namespace game_test {
namespace {

using game::mHelper;
using skeleton::SkeletonAnimation;

// Counts captured lines whose whole text equals `text`. The factory logs "From File" for each
// load, so with that text the result is the number of loads since the log was last cleared.
long linesWithText(const std::string& text) {
    const auto& lines = engine::Log::captured();
    return std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& line) { return line.text == text; });
}

class SkeletonCacheTest : public GameTest {
protected:
    // The order matters: the base empties the cache, the launch puts the writable folder first in
    // the search order so that the probe's bare file names are found there, and the log is cleared
    // last so that nothing logged during the launch is counted.
    void SetUp() override {
        GameTest::SetUp();
        launch();  // the search order now starts with the writable folder
        probe = writeProbeSkeleton(writable(), std::filesystem::path(GAME_ASSET_DIR) / "brush.png");
        engine::Log::clearCaptured();
    }
    ProbeSkeleton probe;
};

TEST_F(SkeletonCacheTest, TheFirstCallLoadsTheFileAndEveryLaterCallReusesThatLoad) {
    ASSERT_TRUE(mHelper::skeleRendererCache.empty()) << "the test starts with nothing loaded";

    SkeletonAnimation* first = mHelper::createAnimation(probe.json, probe.atlas, 1.0f);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->data()->bones.size(), 2u) << "the probe did not load";
    EXPECT_EQ(linesWithText("From File"), 1);
    // The entry is found under the json name alone; atlas and scale are not part of the key, which
    // is why the later calls below get this load whatever they pass.
    EXPECT_EQ(mHelper::skeleRendererCache.count(probe.json), 1u);

    // Another scale, another atlas (one that does not even exist), the same atlas again: every
    // node shares the first load, with the arm still at x 4 as scale 1 put it.
    struct Later {
        const char* what;
        std::string atlas;
        float scale;
    };
    const Later later[] = {
        {"same atlas and scale", probe.atlas, 1.0f},
        {"twice the scale", probe.atlas, 2.0f},
        {"another atlas", "Nothing_Here.atlas", 0.5f},
    };
    for (const Later& call : later) {
        SkeletonAnimation* node = mHelper::createAnimation(probe.json, call.atlas, call.scale);
        ASSERT_NE(node, nullptr) << call.what;
        EXPECT_NE(node, first) << call.what << ": a node of its own";
        EXPECT_EQ(node->data().get(), first->data().get()) << call.what;
        // The file puts the arm at x 4. A fresh load at scale 2 would give 8 and one at 0.5 would
        // give 2, so 4 shows that the later scale had no effect on the shared data.
        EXPECT_FLOAT_EQ(node->data()->bones[1].x, 4.0f) << call.what;
    }
    EXPECT_EQ(linesWithText("From File"), 1) << "a file is read at most once per run";
}

TEST_F(SkeletonCacheTest, EachFileIsLoadedOnceOnItsOwn) {
    // The same contents under a new name, since each call numbers its files. Separate data for the
    // two therefore comes from the name, not from a difference in the text.
    ProbeSkeleton second = writeProbeSkeleton(writable(), std::filesystem::path(GAME_ASSET_DIR) / "brush.png");
    SkeletonAnimation* a = mHelper::createAnimation(probe.json, probe.atlas, 1.0f);
    SkeletonAnimation* b = mHelper::createAnimation(second.json, second.atlas, 1.0f);
    // Asking again in the order first, second, first, second means that a cache remembering just
    // the latest file would load four times instead of two.
    mHelper::createAnimation(probe.json, probe.atlas, 1.0f);
    mHelper::createAnimation(second.json, second.atlas, 1.0f);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->data().get(), b->data().get());
    EXPECT_EQ(linesWithText("From File"), 2);
}

TEST_F(SkeletonCacheTest, ReenteringAScenePaysNoSecondLoad) {
    // Every skeleton the level map uses is cached after its first visit, whatever ran before.
    engine::Director::instance().replaceScene(game::createSceneNamed("LevelScreen"));
    h().step(2);
    ASSERT_EQ(sceneName(), "LevelScreen");
    EXPECT_EQ(mHelper::skeleRendererCache.count("Level_Screen.json"), 1u);
    // Drops the lines of the first visit, so the count of 0 below speaks for the second visit
    // alone.
    engine::Log::clearCaptured();

    engine::Director::instance().replaceScene(game::createSceneNamed("LevelScreen"));
    h().step(2);
    ASSERT_EQ(sceneName(), "LevelScreen");
    EXPECT_EQ(linesWithText("From File"), 0);
}

TEST_F(SkeletonCacheTest, AMissingSkeletonGivesAnEmptyNodeAndIsReportedByName) {
    SkeletonAnimation* node = mHelper::createAnimation("No_Such_Skeleton.json", "No_Such_Skeleton.atlas", 1.0f);
    // A failed load still gives a node, not null, and the slot helpers below accept it: reading
    // gives 0 and showing does nothing.
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(engine::Log::contains("No_Such_Skeleton.json"));
    // The load line is written for a successful load only, so a missing file adds none.
    EXPECT_EQ(linesWithText("From File"), 0);
    EXPECT_FLOAT_EQ(mHelper::GetItemOpacity(node, "Body"), 0.f);
    mHelper::showSlot(node, "Body");  // nothing to show; must not crash
    h().step();
}

// Two nodes from one file keep their own slot colours: fading a slot on one never shows on the
// other, also for a pack skeleton.
TEST_F(SkeletonCacheTest, NodesFromOneFileKeepTheirOwnSlotAlphas) {
    SkeletonAnimation* one = mHelper::createAnimation("prince.json", "prince.atlas", 1.0f);
    SkeletonAnimation* two = mHelper::createAnimation("prince.json", "prince.atlas", 1.0f);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(linesWithText("From File"), 1);
    ASSERT_FALSE(one->data()->slots.empty()) << "prince.json did not load";
    // Takes the first slot the file lists instead of a fixed name, so the test doesn't depend on
    // how the artwork names its slots.
    const std::string slot = one->data()->slots.front().name;
    const float shown = mHelper::GetItemOpacity(two, slot);
    // Must be above 0, or a fade that leaked from the first node to the second would look the same
    // as no change.
    ASSERT_GT(shown, 0.f) << slot;

    mHelper::hideSlot(one, slot);
    EXPECT_FLOAT_EQ(mHelper::GetItemOpacity(one, slot), 0.f);
    EXPECT_FLOAT_EQ(mHelper::GetItemOpacity(two, slot), shown);

    // A third node made after the fade starts from the file's colours, not from node one's.
    SkeletonAnimation* three = mHelper::createAnimation("prince.json", "prince.atlas", 1.0f);
    EXPECT_FLOAT_EQ(mHelper::GetItemOpacity(three, slot), shown);
}

// Clearing the cache makes the next call load the file again (and report a missing one again);
// a node made before keeps the data it was made from.
TEST_F(SkeletonCacheTest, AfterClearingTheCacheAFileIsLoadedAndReportedAgain) {
    SkeletonAnimation* before = mHelper::createAnimation(probe.json, probe.atlas, 1.0f);
    mHelper::createAnimation("No_Such_Skeleton.json", "No_Such_Skeleton.atlas", 1.0f);
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(before->data()->bones.size(), 2u) << "the probe did not load";
    // Kept to compare addresses later. The old node still holds this data after the cache is
    // cleared, so the new load can't be given the same address, and a different pointer does prove
    // a second load.
    const skeleton::SkeletonData* first = before->data().get();

    mHelper::clearCache();
    EXPECT_TRUE(mHelper::skeleRendererCache.empty());
    // Without this the report from the first attempt would still be in the log and would satisfy
    // the "reported again" check.
    engine::Log::clearCaptured();
    SkeletonAnimation* after = mHelper::createAnimation(probe.json, probe.atlas, 1.0f);
    mHelper::createAnimation("No_Such_Skeleton.json", "No_Such_Skeleton.atlas", 1.0f);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(linesWithText("From File"), 1);
    EXPECT_TRUE(engine::Log::contains("No_Such_Skeleton.json")) << "reported again";
    EXPECT_NE(after->data().get(), first) << "a load of its own";
    EXPECT_EQ(before->data().get(), first);
    EXPECT_EQ(before->data()->bones.size(), 2u);
}

// Adds one loaded probe node to the cache fixture, with Body at alpha 1 and Hand at about 0.5. The
// slot count is asserted because a failed load would also give a node, just an empty one.
class SlotHelperTest : public SkeletonCacheTest {
protected:
    void SetUp() override {
        SkeletonCacheTest::SetUp();
        node = mHelper::createAnimation(probe.json, probe.atlas, 1.0f);
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->data()->slots.size(), 3u) << "the probe did not load";
    }
    SkeletonAnimation* node = nullptr;
};

TEST_F(SlotHelperTest, HideShowAndSetStoreWhatTheySay) {
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* slot;
        float expected;
    };
    // The cases run in order on one node and keep each other's changes. Each ends by writing a
    // fixed value, so the expected results don't depend on that, but "half-faded" is true only
    // while no earlier case touches Hand. In the third case the comma runs the hide before the
    // show.
    const Case cases[] = {
        {"hide a shown slot", [&] { mHelper::hideSlot(node, "Body"); }, "Body", 0.0f},
        {"show a half-faded slot", [&] { mHelper::showSlot(node, "Hand"); }, "Hand", 1.0f},
        {"show a hidden slot", [&] { mHelper::hideSlot(node, "Body"), mHelper::showSlot(node, "Body"); }, "Body", 1.0f},
        {"set above 1, unclamped", [&] { mHelper::SetOpacityItem(node, "Hand", 1.7f); }, "Hand", 1.7f},
        {"set below 0, unclamped", [&] { mHelper::SetOpacityItem(node, "Body", -0.3f); }, "Body", -0.3f},
        {"set a fraction", [&] { mHelper::SetOpacityItem(node, "Arrow", 0.008f); }, "Arrow", 0.008f},
    };
    for (const Case& c : cases) {
        c.act();
        // 0.008 would come back as 2/255, about 0.0078, from an alpha held in one byte, so this
        // match also shows that the value is kept as a float.
        EXPECT_FLOAT_EQ(mHelper::GetItemOpacity(node, c.slot), c.expected) << c.what;
    }
}

TEST_F(SlotHelperTest, AHiddenSlotKeepsItsAttachmentAndCanBeFadedBack) {
    const SkeletonAnimation::Slot* hand = node->findSlot("Hand");
    ASSERT_NE(hand, nullptr);
    const int attachment = hand->attachment;
    // Without an image to begin with, the comparison after hiding would pass on an empty slot and
    // show nothing.
    ASSERT_GE(attachment, 0) << "the probe's hand has an image";
    mHelper::hideSlot(node, "Hand");
    // The slot is looked up again after the hide, so the check reads its present state.
    EXPECT_EQ(node->findSlot("Hand")->attachment, attachment) << "hiding fades; it does not detach";
    EXPECT_FLOAT_EQ(mHelper::GetItemOpacity(node, "Hand"), 0.f);
    mHelper::SetOpacityItem(node, "Hand", 0.25f);
    EXPECT_FLOAT_EQ(mHelper::GetItemOpacity(node, "Hand"), 0.25f);
}

TEST_F(SlotHelperTest, SlotNamesMatchExactlyAndAnUnknownSlotIsIgnoredAndReadsZero) {
    const float body = mHelper::GetItemOpacity(node, "Body");
    const float hand = mHelper::GetItemOpacity(node, "Hand");
    // Other letter case, a trailing space, an empty name and a name the probe lacks. A looser
    // match would leave Body or Hand at 0 after the set and hide, where the probe gives them 1 and
    // about 0.5.
    for (const char* unknown : {"body", "BODY", "Body ", "", "Tail"}) {
        mHelper::SetOpacityItem(node, unknown, 0.6f);
        mHelper::hideSlot(node, unknown);
        EXPECT_FLOAT_EQ(mHelper::GetItemOpacity(node, unknown), 0.f) << "'" << unknown << "'";
    }
    EXPECT_FLOAT_EQ(mHelper::GetItemOpacity(node, "Body"), body);
    EXPECT_FLOAT_EQ(mHelper::GetItemOpacity(node, "Hand"), hand);
}

TEST_F(SlotHelperTest, PrintAllAnimationWritesNameAndDurationInFileOrder) {
    // Creating the node in SetUp has already logged its load line, and the whole captured list is
    // compared below, so the log must be empty first.
    engine::Log::clearCaptured();
    mHelper::printAllAnimation(node);
    std::vector<std::string> lines;
    for (const engine::LogLine& line : engine::Log::captured()) lines.push_back(line.text);
    // The duration is the time of the animation's last key, printed with two decimals, so 0.5
    // becomes "0.50". Sorted by name the list would begin with Blink; Walk in front shows that the
    // file's order is kept.
    EXPECT_EQ(lines, (std::vector<std::string>{"Walk 1.25", "Blink 0.50", "Idle 2.00"}));
}

}  // namespace
}  // namespace game_test
