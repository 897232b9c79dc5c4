// Actions made of actions: sequence, spawn, repeat and repeat forever. Each counts as one
// running action on its node.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/action/action.h"

namespace engine {

// Runs its actions one after the other; the time left over when one finishes goes to the next,
// and instant actions take no time, so the sequence lasts exactly the sum of its parts.
class Sequence : public Action {
public:
    // Null entries are skipped.
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    explicit Sequence(const std::vector<Action*>& actions);

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double duration() const override;

private:
    std::vector<RefPtr<Action>> actions_;
    std::size_t index_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions side by side; finishes when the longest has.
class Spawn : public Action {
public:
    static Spawn* create(std::initializer_list<Action*> actions);
    static Spawn* create(const std::vector<Action*>& actions);
    explicit Spawn(const std::vector<Action*>& actions);

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double duration() const override;

private:
    std::vector<RefPtr<Action>> actions_;
};

// Runs `action` `times` times in a row (4294967295 is endless in practice). At most one pass
// that takes no time runs per step, so a repeat of instant actions cannot stall a frame.
class Repeat : public Action {
public:
    static Repeat* create(Action* action, uint32_t times);
    Repeat(Action* action, uint32_t times) : action_(action), times_(times) {}

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double duration() const override;

private:
    RefPtr<Action> action_;
    uint32_t times_;
    uint32_t passes_ = 0;
};

// Runs `action` again and again until stopped; never finishes.
class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* action);
    explicit RepeatForever(Action* action) : action_(action) {}

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    double duration() const override;

private:
    RefPtr<Action> action_;
};

}  // namespace engine
