// Timed actions: the base classes.
//
// An action changes its target node over time. The action step advances every running action by
// the frame's dt. Time is kept in double precision, and an action whose elapsed time is within
// `kTimeTolerance` of its duration counts as finished, so a duration that is a whole number of
// frames finishes in exactly that many steps of a fixed 1/60 s clock.
//
// `advance(dt)` returns the part of dt the action did not need once it has finished; sequences
// and repeats hand that leftover to what comes next, so durations add up exactly.
#pragma once

#include <cstdint>

#include "engine/base/ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr double kTimeTolerance = 1e-6;

    // Binds the action to its target and resets its progress; called by Node::runAction and by
    // composite actions each time they (re)start a child.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the unused part of dt once the action has finished
    // (0 while it still runs).
    virtual double advance(double dt) = 0;
    virtual bool isDone() const { return done_; }
    // Called when the action finishes or is stopped; detaches the target.
    virtual void stop() {
        target_ = nullptr;
        ++generation_;
    }
    // The action's whole length in seconds (0 for instant actions, infinite for repeat forever).
    virtual double duration() const { return 0.0; }

    Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    bool done_ = false;
    // Changes on every start and stop, so a composite action can tell that a callback it ran
    // stopped or restarted it.
    uint32_t generation_ = 0;

private:
    friend class ActionManager;
    friend class Node;
    int tag_ = kInvalidTag;
    bool scheduled_ = false;
    uint64_t firstStep_ = 0;  // the action step from which the manager advances it
};

// An action with a length: update(t) is called with t = elapsed / duration in [0, 1].
class ActionInterval : public Action {
public:
    explicit ActionInterval(double duration) : duration_(duration < 0 ? 0 : duration) {}

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    double duration() const override { return duration_; }

    // Applies progress t (0 = start, 1 = end; eases may overshoot in between).
    virtual void update(float t) = 0;

protected:
    double duration_;
    double elapsed_ = 0.0;
};

// An action that happens at once on its first step and passes the whole dt on.
class ActionInstant : public Action {
public:
    double advance(double dt) override;
    // Performs the action.
    virtual void execute() = 0;
};

}  // namespace engine
