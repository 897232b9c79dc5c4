/*
 * Checks when node timers fire, frame by frame, and how cancelling, replacing and pausing affect
 * them. Each test schedules callbacks on a node, steps the engine with frames(n) and compares what
 * the callbacks recorded. The expected numbers rest on a step of 1/60 s, so 0.5 s is 30 frames.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core_fixture.h"

using namespace engine;
using engine::testing::CoreFixture;

class Timers : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        node = addNode("n");
    }
    Node* node = nullptr;
};

struct TimerCase {
    const char* what;
    float interval;
    uint32_t repeat;
    float delay;
    int framesRun;
    std::vector<int> fireFrames;  // 1-based frames in which the timer fired
};

void PrintTo(const TimerCase& c, std::ostream* out) {
    *out << c.what << ": every " << c.interval << " s, repeat ";
    if (c.repeat == Node::kRepeatForever) *out << "forever";
    else *out << c.repeat;
    *out << ", delay " << c.delay << " s, " << c.framesRun << " frames";
}

class TimerFiring : public Timers, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerFiring, FiresOnTheExpectedFrames) {
    const TimerCase& c = GetParam();
    std::vector<int> fired;
    int frame = 0;
    // The callback captures frame by reference, and frames(1) runs it inside the loop, so it
    // records the number of the frame being stepped.
    node->schedule([&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay, "t");
    for (frame = 1; frame <= c.framesRun; ++frame) frames(1);
    EXPECT_EQ(fired, c.fireFrames);
}

// An interval of 0.2 s is 12 frames and time left over is carried on, so the firings stay at
// multiples of 12. A delay of 0.25 s is 15 frames and 0.1 s is 6; repeat counts the firings after
// the first, so repeat 2 gives 15, 21 and 27.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerFiring,
    ::testing::Values(
        TimerCase{"one_shot_after_half_a_second", 0, 0, 0.5f, 60, {30}},
        TimerCase{"one_shot_with_no_delay_fires_next_step", 0, 0, 0, 5, {1}},
        TimerCase{"repeating_keeps_leftover_time", 0.2f, Node::kRepeatForever, 0, 50, {12, 24, 36, 48}},
        TimerCase{"repeat_two_more_after_a_delay", 0.1f, 2, 0.25f, 60, {15, 21, 27}},
        TimerCase{"every_frame", 0, Node::kRepeatForever, 0, 3, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Timers, CancelStopsAPendingTimerAndUnknownKeysAreIgnored) {
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.5f, "respawn");
    EXPECT_TRUE(node->isScheduled("respawn"));
    frames(10);
    node->unschedule("respawn");
    node->unschedule("never-scheduled");
    EXPECT_FALSE(node->isScheduled("respawn"));
    frames(60);
    EXPECT_EQ(fired, 0);
}

TEST_F(Timers, SchedulingAKeyAgainReplacesItAndRestartsItsTime) {
    std::vector<int> which;
    node->scheduleOnce([&](float) { which.push_back(1); }, 0.5f, "idle");
    frames(20);
    node->scheduleOnce([&](float) { which.push_back(2); }, 0.5f, "idle");
    // The first timer would have fired at frame 30. By now 49 frames have passed, but just 29
    // since the key was scheduled again; the next one completes 0.5 s.
    frames(29);
    EXPECT_TRUE(which.empty());
    frames(1);
    EXPECT_EQ(which, (std::vector<int>{2}));
}

TEST_F(Timers, CallbackMayCancelItselfOrScheduleAnotherTimer) {
    int ticks = 0, followUps = 0;
    node->schedule([&](float) {
        if (++ticks == 3) {
            // The callback cancels its own timer and then goes on using its captures, so the
            // engine must keep the callable alive until it returns.
            node->unschedule("tick");
            node->scheduleOnce([&](float) { ++followUps; }, 0, "follow");
        }
    }, 0, "tick");
    frames(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(followUps, 1);
}

TEST_F(Timers, PausedNodeTimersAndUpdateHoldTheirTime) {
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* counter = createNode<Counter>();
    scene->addChild(counter);
    counter->scheduleUpdate();
    int fired = 0;
    counter->scheduleOnce([&](float) { ++fired; }, 0.5f, "once");
    frames(20);
    counter->pause();
    frames(100);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(counter->updates, 20);
    counter->resume();
    // The timer had used 20 of its 30 frames before the pause, and these 10 complete it. The 100
    // paused frames count neither for it nor for update.
    frames(10);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(counter->updates, 30);
    counter->unscheduleUpdate();
    frames(5);
    EXPECT_EQ(counter->updates, 30);
}
