/*
 * Checks that the engine's actions end after the right number of frames and leave their node with
 * the right values. Each test starts actions on a node, advances the game with frames(n) in fixed
 * steps of 1/60 s, and then compares the node's state, so 0.5 s is exactly 30 frames. Durations
 * are checked from a table by counting frames until the node is idle. The other tests stop at
 * chosen frames to look at midpoints, callback order, stopping, pausing, removal of the node and
 * refused input.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core_fixture.h"
#include "engine/action/actions.h"

using namespace engine;
using engine::testing::CoreFixture;

class Actions : public CoreFixture {
protected:
    void SetUp() override {
        // The base sets up what addNode works on, so it goes first.
        CoreFixture::SetUp();
        node = addNode("n");
    }
    // Frames until the node has no running action (at most `limit`).
    int framesUntilIdle(int limit = 100000) {
        int n = 0;
        // The limit keeps an action that never ends from hanging the test; for such an action the
        // result is the limit itself.
        while (node->numberOfRunningActions() > 0 && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    Node* node = nullptr;
};

struct TimingCase {
    const char* what;
    // A factory, because the table is built before any test's SetUp has run; the action itself is
    // made inside the running test.
    std::function<Action*()> make;
    int frames;  // steps of 1/60 s until the action stops counting as running
};

void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.what << " in " << c.frames << " frames"; }

class ActionTiming : public Actions, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTiming, FinishesInTheExactNumberOfFixedSteps) {
    node->runAction(GetParam().make());
    // Even an instant action counts as running until its first step, which is why Show takes one
    // frame and not zero.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_EQ(framesUntilIdle(), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionTiming,
    ::testing::Values(
        TimingCase{"move_1s", [] { return MoveTo::create(1, {100, 0}); }, 60},
        TimingCase{"instant_takes_one_step", [] { return Show::create(); }, 1},
        TimingCase{"zero_length_move", [] { return MoveTo::create(0, {5, 5}); }, 1},
        TimingCase{"sequence_sums_with_instants", [] {
                       // 0.5 + 0.2 + 0.3 s is 1 s, or 60 frames; the two instants in between add
                       // none.
                       return Sequence::create({MoveBy::create(0.5f, {1, 0}), CallFunc::create([] {}),
                                                DelayTime::create(0.2f), Hide::create(), ScaleTo::create(0.3f, 2)});
                   }, 60},
        TimingCase{"thirds_do_not_drift", [] {
                       // Each third is 20 frames; 1/3 is not exact as a float, and the rounding
                       // must not cost a 61st frame.
                       return Sequence::create({DelayTime::create(1.f / 3), DelayTime::create(1.f / 3),
                                                DelayTime::create(1.f / 3)});
                   }, 60},
        TimingCase{"spawn_lasts_its_longest", [] {
                       return Spawn::create({DelayTime::create(0.25f), MoveBy::create(0.5f, {1, 1}), Show::create()});
                   }, 30},
        TimingCase{"repeat_four_times", [] { return Repeat::create(DelayTime::create(0.2f), 4); }, 48},
        TimingCase{"repeat_of_a_sequence", [] {
                       // One round is 0.2 + 0.2 s, or 24 frames, and three rounds make 72.
                       return Repeat::create(Sequence::create({ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.2f, 1.f)}), 3);
                   }, 72},
        TimingCase{"eased_move", [] { return EaseBounceOut::create(MoveTo::create(0.5f, {9, 9})); }, 30}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Actions, MoveScaleRotateFadeReachTheirTargets) {
    node->setPosition(10, 20);
    node->runAction(Spawn::create({MoveTo::create(0.5f, {110, 20}), ScaleTo::create(0.5f, 2, 3),
                                   RotateBy::create(0.5f, 90), FadeTo::create(0.5f, 55)}));
    frames(15);  // half way
    EXPECT_NEAR(node->position().x, 60, 0.01);
    EXPECT_NEAR(node->scaleX(), 1.5, 1e-4);
    EXPECT_NEAR(node->rotation(), 45, 1e-3);
    // From 255 to 55, half way is 255 - 100 = 155.
    EXPECT_EQ(node->opacity(), 155);
    frames(15);
    EXPECT_EQ(node->position(), Vec2(110, 20));
    EXPECT_EQ(node->scaleX(), 2.f);
    EXPECT_EQ(node->scaleY(), 3.f);
    EXPECT_NEAR(node->rotation(), 90, 1e-3);
    EXPECT_EQ(node->opacity(), 55);
}

TEST_F(Actions, RotateToLandsExactlyOnTheTargetWithoutWrapping) {
    node->setRotation(270);
    node->runAction(RotateTo::create(0.5f, -80));
    frames(15);
    // The turn covers the whole -350 degrees: 270 - 175 = 95 half way. A shortest-way turn would
    // go up by 10 towards 280 instead.
    EXPECT_NEAR(node->rotation(), 95, 1e-3);
    frames(15);
    EXPECT_EQ(node->rotation(), -80);
}

TEST_F(Actions, JumpArcsAndLandsOnTheTarget) {
    node->runAction(JumpTo::create(1, {100, 0}, 50, 2));
    frames(15);  // a quarter: the top of the first arc
    EXPECT_NEAR(node->position().x, 25, 0.01);
    EXPECT_NEAR(node->position().y, 50, 0.01);
    frames(15);  // half way: between the two arcs, on the ground
    EXPECT_NEAR(node->position().y, 0, 0.01);
    frames(30);
    EXPECT_EQ(node->position(), Vec2(100, 0));
    node->runAction(JumpBy::create(0.5f, {0, 10}, 20, 1));
    frames(30);
    EXPECT_NEAR(node->position().y, 10, 1e-4);
}

TEST_F(Actions, EasesKeepEndpointsAndShapeTheMiddle) {
    node->runAction(EaseOut::create(MoveTo::create(1, {100, 0}), 2));
    frames(15);  // t = 0.25 -> sqrt = 0.5
    EXPECT_NEAR(node->position().x, 50, 0.05);
    frames(45);
    EXPECT_EQ(node->position().x, 100);

    // Never run on a node: ease() is asked directly for points of its curve.
    EaseBounceOut bounce(DelayTime::create(1));
    EXPECT_NEAR(bounce.ease(0.f), 0.f, 1e-6);
    EXPECT_NEAR(bounce.ease(1.f), 1.f, 1e-5);
    EXPECT_NEAR(bounce.ease(1.f / 2.75f), 1.f, 1e-5);     // first arrival
    EXPECT_NEAR(bounce.ease(1.5f / 2.75f), 0.75f, 1e-5);  // the top of the first bounce back
}

TEST_F(Actions, SequenceRunsInstantsAtTheirMomentAndCarriesLeftoverTime) {
    std::vector<int> calls;
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { calls.push_back(1); }),
                                      CallFunc::create([&] { calls.push_back(2); }), DelayTime::create(0.1f),
                                      CallFunc::create([&] { calls.push_back(3); })}));
    frames(5);
    EXPECT_TRUE(calls.empty());
    frames(1);  // 0.1 s: both call-backs of the middle run in this step, in order
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    frames(6);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatForeverCountsOnceAndKeepsCycling) {
    int cycles = 0;
    // One round is 12 frames, so 120 frames give 10 rounds; the sequence inside is not counted as
    // an action of its own.
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { ++cycles; })})));
    node->runAction(DelayTime::create(0.1f));
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    frames(6);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(114);  // 2 s in all
    EXPECT_EQ(cycles, 10);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(Actions, PracticallyEndlessRepeatOfInstantsDoesNotStallAFrame) {
    int calls = 0;
    // An instant uses up no time, so repeating within a step would run all 4294967295 calls in one
    // frame. One call per frame is expected instead.
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4294967295u));
    frames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(Actions, StopAllEndsActionsWithoutCompletingThem) {
    bool called = false;
    node->runAction(Sequence::create({MoveTo::create(1, {100, 0}), CallFunc::create([&] { called = true; })}));
    node->runAction(FadeTo::create(1, 0));
    frames(30);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    Vec2 stoppedAt = node->position();
    frames(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(node->position(), stoppedAt);
    EXPECT_NEAR(stoppedAt.x, 50, 0.01);
}

TEST_F(Actions, StopAllFromInsideOwnCallbackStopsTheRestOfTheSequence) {
    int after = 0;
    // The callback stops the very sequence that is being stepped; the second callback would
    // otherwise follow in the same step. The move started after it is stopped before its own first
    // step, so the position stays (0, 0).
    node->runAction(Sequence::create({CallFunc::create([&] { node->stopAllActions(); }),
                                      CallFunc::create([&] { ++after; })}));
    node->runAction(MoveBy::create(1, {10, 0}));
    frames(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->position(), Vec2(0, 0));
}

TEST_F(Actions, ActionStartedByACallbackStepsFromTheNextFrame) {
    // The move is added while the node's actions are being stepped. Were it stepped in that same
    // frame, x would already be 1 at the check below.
    node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] {
                                          node->runAction(MoveBy::create(1, {60, 0}));
                                      })}));
    frames(30);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);  // the move, not yet stepped
    EXPECT_EQ(node->position().x, 0);
    frames(60);
    EXPECT_EQ(node->position().x, 60);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, NodeRemovingItselfInItsSequenceLivesUntilTheFrameEnds) {
    struct Probe : Node {
        bool* destroyed;
        explicit Probe(bool* d) : destroyed(d) {}
        // Writes through the pointer, so the bool has to outlive the node.
        ~Probe() override { *destroyed = true; }
    };
    bool destroyed = false;
    bool alive_in_callback = false;
    auto* probe = createNode<Probe>(&destroyed);
    scene->addChild(probe);
    frames(1);  // only the parent holds it now
    probe->runAction(Sequence::create({RemoveSelf::create(), CallFunc::create([&] { alive_in_callback = true; })}));
    bool checked = false;
    scene->scheduleOnce([&](float) {}, 0, "noop");
    Director::instance().setDrawHook([&] {
        // Only the first drawn frame may look at probe, which is released at the end of that
        // frame; the pointer dangles afterwards.
        if (!checked) {
            checked = true;
            EXPECT_FALSE(destroyed);  // removed this frame, released only at the frame's end
            EXPECT_EQ(probe->parent(), nullptr);
        }
    });
    frames(1);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(alive_in_callback);  // cleanup stopped the rest of the sequence
}

TEST_F(Actions, PausedNodeHoldsItsActionsAndResumeContinues) {
    node->runAction(MoveTo::create(1, {60, 0}));
    frames(30);
    node->pause();
    frames(30);
    // The move makes 1 unit a frame. Paused frames neither count nor are caught up later: x stays
    // at 30 and needs 30 more frames for 60.
    EXPECT_NEAR(node->position().x, 30, 0.01);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->resume();
    frames(30);
    EXPECT_EQ(node->position().x, 60);
}

TEST_F(Actions, ActionsOnANodeOutsideTheSceneWaitUntilItEnters) {
    // No parent holds the node yet, so the RefPtr keeps it alive through the frames below.
    RefPtr<Node> loose(Node::create());
    loose->runAction(MoveBy::create(0.5f, {10, 0}));
    frames(30);
    EXPECT_EQ(loose->position().x, 0);
    scene->addChild(loose.get());
    // The frames spent outside the scene used up none of the 0.5 s, so the full 30 are needed
    // here.
    frames(30);
    EXPECT_EQ(loose->position().x, 10);
}

TEST_F(Actions, BadInputIsRefusedWithoutCrashing) {
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    Action* move = MoveBy::create(1, {1, 0});
    node->runAction(move);
    Node* other = addNode("other");
    EXPECT_EQ(other->runAction(move), nullptr);  // already running on `node`
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    // A null entry is skipped and the rest still runs: 0.1 s is 6 frames.
    Action* seq = Sequence::create({nullptr, MoveBy::create(0.1f, {1, 0})});
    other->runAction(seq);
    frames(6);
    EXPECT_EQ(other->position().x, 1);
}
