// Poses and tracks without drawing: where bones and attachments end up, and how queued
// animations follow each other.
#include <gtest/gtest.h>

#include <cmath>

#include "fixture.h"
#include "skeleton/animation_state.h"
#include "skeleton/pose.h"

namespace skeleton::testing {
namespace {

using engine::Rect;
using engine::Vec2;

// Slack for values that come out of interpolation or summed steps; results expected to land
// exactly on a key or a setup value use EXPECT_FLOAT_EQ instead.
constexpr float kTolerance = 1e-3f;

// Googletest builds a new Player for each test, so poses, slot colours and tracks don't leak
// between tests. The data member must stay declared first, since pose and state are initialised
// from it in declaration order.
class Player : public ::testing::Test {
protected:
    SkeletonDataPtr data = fixtureData();
    Pose pose{data};
    AnimationState state{data};

    int animation(const char* name) const { return data->findAnimation(name); }
    // Plays one frame, and the order matters. Time advances first, so the tracks are sampled at
    // their new position. Resetting before apply drops bone values that no current track writes;
    // slot colours are not reset. World transforms come last because the bounds are measured from
    // them.
    void step(float seconds) {
        state.update(seconds);
        pose.resetBonesAndAttachments();
        state.apply(pose);
        pose.updateWorldTransforms();
    }
    Vec2 handCentre() const { return pose.bones()[1].world.apply({0.f, 0.f}); }
    std::string playing(int track) const {
        int a = state.currentAnimation(track);
        return a < 0 ? "" : data->animations[size_t(a)].name;
    }
};

// The hand covers x 6 to 14, so its union with the body runs from -4 to 14: 18 wide and 8 high.
TEST_F(Player, SetupPoseBoundsHoldEveryShownAttachment) {
    // Body -4..4 square at the origin, the hand's square centred 10 to the right.
    expectRectNear(pose.bounds({}), Rect(-4, -4, 18, 8), "skeleton space");
    // Scale 2, then move by (20, 30): the corner goes to -4 * 2 + 20 = 12 and -4 * 2 + 30 = 22,
    // and the size doubles to 36 by 16.
    engine::AffineTransform placed{2.f, 0.f, 0.f, 2.f, 20.f, 30.f};
    expectRectNear(pose.bounds(placed), Rect(12, 22, 36, 16), "through a node transform");
}

TEST_F(Player, BoundsFollowThePose) {
    struct Case {
        const char* animation;
        float time;
        Rect bounds;
    };
    // In the 45 degree case the hand sits 6 from the arm's pivot at (4, 0), so its centre moves 6
    // * 0.7071 = 4.2426 along both axes. Its square, turned as well, reaches half a diagonal, 4 *
    // 1.4142 = 5.6569, beyond that centre.
    const Case cases[] = {
        {"Swing", 1.f, Rect(-4, -4, 12, 14)},     // the arm turned 90 degrees up: hand at (4, 6)
        {"Swing", 0.5f, Rect(-4, -4, 8.f + 4.2426f + 5.6569f, 4.f + 4.2426f + 5.6569f)},  // 45 degrees
        {"Step", 0.25f, Rect(-4, -4, 18, 8)},     // stepped: holds the first key
        {"Step", 0.5f, Rect(-4, -4, 18, 18)},     // the hand moved up by 10
        {"HideHand", 0.f, Rect(-4, -4, 8, 8)},    // attachment keyed to none
        {"ShowArrow", 0.f, Rect(-4, -17, 18, 21)},
        {"Grow", 1.f, Rect(-8, -8, 36, 16)},      // the root scaled by 2 takes its children along
    };
    for (const Case& c : cases) {
        state.clearTracks();
        ASSERT_TRUE(state.setAnimation(0, animation(c.animation), false));
        step(c.time);
        expectRectNear(pose.bounds({}), c.bounds, c.animation);
    }
}

TEST_F(Player, SlotsWithNoAlphaAreLeftOutOfTheBounds) {
    for (float alpha : {0.f, -0.5f}) {
        // Written straight into the slot with no step in between, so the bounds have to read the
        // current colour. A negative alpha counts as hidden, just like zero.
        pose.slots()[0].color.a = alpha;
        expectRectNear(pose.bounds({}), Rect(6, -4, 8, 8), "body hidden");
    }
    pose.slots()[1].color.a = 0.f;
    // The empty rectangle still goes through the transform: the origin lands on (5, 7) with no
    // size.
    expectRectNear(pose.bounds(engine::AffineTransform::translation(5, 7)), Rect(5, 7, 0, 0),
                   "nothing shown: empty at the origin");
}

TEST_F(Player, CurvesShapeTheMotionBetweenKeys) {
    // Restarts the animation on every call, so t is the time since its start and the samples don't
    // add up.
    auto rootScaleAt = [&](float t) {
        state.setAnimation(0, animation("Grow"), false);
        step(t);
        return pose.bones()[0].scaleX;
    };
    // The ease-in-out bezier lags behind a straight line early and leads it late.
    EXPECT_LT(rootScaleAt(0.25f), 1.25f - 0.05f);
    EXPECT_NEAR(rootScaleAt(0.5f), 1.5f, 0.01f);
    // A straight line from 1 to 2 would give 1.75 here; the 0.05 margin keeps linear interpolation
    // from passing.
    EXPECT_GT(rootScaleAt(0.75f), 1.75f + 0.05f);
    EXPECT_FLOAT_EQ(rootScaleAt(1.f), 2.f);
    // Linear keys interpolate evenly.
    state.setAnimation(0, animation("Swing"), false);
    step(0.25f);
    EXPECT_NEAR(pose.bones()[1].rotation, 22.5f, kTolerance);
}

TEST_F(Player, QueuedAnimationsPlayInOrderCarryingLeftoverTime) {
    state.addAnimation(1, animation("Step"), false, 0.f);    // 0.5 s
    state.addAnimation(1, animation("Fade"), false, 0.f);    // 1 s
    state.addAnimation(1, animation("Swing"), true, 0.f);
    EXPECT_EQ(playing(1), "Step") << "an empty track starts at once";
    EXPECT_EQ(state.queuedCount(1), 2u);

    struct Expect { float step; const char* playing; float time; size_t queued; };
    // Each step adds to the last. After 0.25 + 0.375 = 0.625 s, Step's 0.5 s are over and the
    // remaining 0.125 s go to Fade. Fade reaches 0.875 s, then 1.125 s, which hands 0.125 s on to
    // Swing.
    const Expect steps[] = {
        {0.25f, "Step", 0.25f, 2}, {0.375f, "Fade", 0.125f, 1}, {0.75f, "Fade", 0.875f, 1},
        {0.25f, "Swing", 0.125f, 0}, {2.5f, "Swing", 0.625f, 0},  // looping: 2.625 s into a 1 s loop
    };
    for (const Expect& e : steps) {
        step(e.step);
        EXPECT_EQ(playing(1), e.playing);
        EXPECT_NEAR(state.trackTime(1), e.time, kTolerance) << e.playing;
        EXPECT_EQ(state.queuedCount(1), e.queued);
    }
    EXPECT_NEAR(pose.bones()[1].rotation, 0.625f * 90.f, 0.01f) << "the loop poses within its cycle";
}

TEST_F(Player, NonLoopingEntryHoldsItsLastPoseAndALaterEntryStartsFresh) {
    state.setAnimation(0, animation("Swing"), false);
    step(3.f);
    EXPECT_EQ(playing(0), "Swing");
    EXPECT_FLOAT_EQ(pose.bones()[1].rotation, 90.f);
    state.addAnimation(0, animation("Fade"), false, 0.f);
    // A zero step still runs the queue, so the switch needs no time to pass. Swing ran 2 s beyond
    // its end before Fade was queued, and that excess is not carried over, unlike time left over
    // when the next entry was already waiting.
    step(0.f);
    EXPECT_EQ(playing(0), "Fade") << "queued behind a finished entry, it starts now";
    EXPECT_FLOAT_EQ(state.trackTime(0), 0.f) << "not two seconds in";
}

TEST_F(Player, DelaysCountFromTheQueueingOrFromTheEndOfTheEntryBefore) {
    state.addAnimation(0, animation("Swing"), false, 0.5f);
    step(0.25f);
    EXPECT_FLOAT_EQ(pose.bones()[1].rotation, 0.f) << "still waiting";
    // A delayed entry on an empty track becomes current with a negative time: 0.25 - 0.5 = -0.25
    // s. The next 0.5 s step brings it to 0.25 s, a quarter of the 90 degree swing.
    EXPECT_LT(state.trackTime(0), 0.f);
    step(0.5f);
    EXPECT_NEAR(pose.bones()[1].rotation, 22.5f, kTolerance) << "0.25 s into the swing";

    state.clearTracks();
    state.addAnimation(0, animation("Step"), false, 0.f);
    state.addAnimation(0, animation("Fade"), false, 0.25f);
    step(0.625f);
    EXPECT_EQ(playing(0), "Step") << "0.5 s step plus 0.25 s delay not over";
    step(0.25f);
    EXPECT_EQ(playing(0), "Fade");
    // 0.625 + 0.25 = 0.875 s have passed, 0.125 s more than the 0.75 s of step and delay.
    EXPECT_NEAR(state.trackTime(0), 0.125f, kTolerance);
}

TEST_F(Player, EntryQueuedBehindALoopWaitsForTheCycleToClose) {
    state.setAnimation(0, animation("Swing"), true);
    step(2.25f);
    // Queued at 2.25 s, inside the third cycle. The track stands at 2.75 s after the next step and
    // at 3.25 s after the one following, so Fade begins 0.25 s in.
    state.addAnimation(0, animation("Fade"), false, 0.f);
    step(0.5f);
    EXPECT_EQ(playing(0), "Swing") << "the cycle under way ends at 3 s";
    step(0.5f);
    EXPECT_EQ(playing(0), "Fade");
    EXPECT_NEAR(state.trackTime(0), 0.25f, kTolerance);
}

TEST_F(Player, ClearingStopsEveryTrackAtOnce) {
    state.setAnimation(0, animation("Swing"), true);
    state.addAnimation(0, animation("Step"), false, 0.f);
    state.setAnimation(3, animation("Grow"), false);
    step(0.5f);
    state.clearTracks();
    // Clearing alone leaves the pose untouched; this step's reset, with no track left to apply,
    // returns the bones to their setup values.
    step(0.5f);
    for (int track : {0, 3}) {
        EXPECT_EQ(state.currentAnimation(track), -1);
        EXPECT_EQ(state.queuedCount(track), 0u);
    }
    EXPECT_FLOAT_EQ(pose.bones()[1].rotation, 0.f);
    EXPECT_FLOAT_EQ(pose.bones()[0].scaleX, 1.f);
}

TEST_F(Player, TracksApplyInOrderAndEachAdvancesAlone) {
    state.setAnimation(0, animation("Tilt"), false);
    state.setAnimation(1, animation("Swing"), false);
    state.setAnimation(2, animation("Step"), false);
    step(0.5f);
    // Both tracks write the same rotation. Tracks apply from low to high, so the last write stays:
    // 45 degrees here, and Tilt's 30 below, where it sits on track 5.
    EXPECT_NEAR(pose.bones()[1].rotation, 45.f, kTolerance) << "track 1 overrides track 0";
    EXPECT_FLOAT_EQ(pose.bones()[1].y, 10.f) << "track 2 moves another property";

    state.clearTracks();
    state.setAnimation(0, animation("Swing"), false);
    state.setAnimation(5, animation("Tilt"), false);
    step(0.5f);
    EXPECT_FLOAT_EQ(pose.bones()[1].rotation, 30.f) << "the higher track wins";
}

// Valid tracks run from 0 to kTrackCount - 1 and valid animations from 0 to size - 1. The calls
// try values just outside both ranges, and a refused call must leave the tracks empty.
TEST_F(Player, RefusesUnknownTracksAndAnimations) {
    EXPECT_FALSE(state.setAnimation(-1, animation("Swing"), false));
    EXPECT_FALSE(state.addAnimation(AnimationState::kTrackCount, animation("Swing"), false, 0.f));
    EXPECT_FALSE(state.addAnimation(0, -1, false, 0.f));
    EXPECT_FALSE(state.setAnimation(0, int(data->animations.size()), false));
    for (int track = 0; track < AnimationState::kTrackCount; ++track) EXPECT_EQ(state.currentAnimation(track), -1);
}

TEST_F(Player, ColourTimelinesWriteSlotColoursThatOutlastTheAnimation) {
    state.setAnimation(0, animation("Fade"), false);
    step(0.5f);
    EXPECT_NEAR(pose.slots()[0].color.a, 0.5f, kTolerance);
    state.clearTracks();
    step(0.5f);
    EXPECT_NEAR(pose.slots()[0].color.a, 0.5f, kTolerance) << "colours are instance state";

    pose.slots()[1].color.a = 0.f;  // a slot the game hid stays hidden while others animate
    state.setAnimation(0, animation("Swing"), true);
    step(0.5f);
    EXPECT_FLOAT_EQ(pose.slots()[1].color.a, 0.f);
}

TEST_F(Player, NonFiniteOrNegativeStepsDoNotMoveTime) {
    state.setAnimation(0, animation("Swing"), true);
    step(0.25f);
    // NaN added to a track's time would persist through every later sum, so such a step has to be
    // dropped before it is added.
    for (float bad : {-1.f, NAN, INFINITY}) {
        step(bad);
        EXPECT_FLOAT_EQ(state.trackTime(0), 0.25f) << bad;
    }
}

}  // namespace
}  // namespace skeleton::testing
