// Timers and per-frame updates, and the frame's update step.
//
// One frame's update step runs, in this order: the timers, the actions, the per-frame updates.
// Each part skips nodes that are not running or are paused; their time does not advance.
// Timers keep their leftover time, so a 0.2 s timer under a 1/60 s clock fires every 12 frames.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

struct Timer {
    std::string key;
    std::function<void(float)> callback;
    double interval = 0.0;    // 0: every frame
    double delay = 0.0;       // before the first firing; 0 means `interval`
    uint32_t remaining = 0;   // firings still due after the next one; kRepeatForever never ends
    double elapsed = 0.0;
    bool firstFired = false;
    bool dead = false;
    uint64_t firstStep = 0;   // the timer step from which it counts time
};

class Scheduler {
public:
    static Scheduler& shared();

    // The whole update step of one frame: timers, then actions, then per-frame updates.
    void update(double dt);

    // Node-side entry points (called by Node).
    void addTimer(Node* target, Timer timer);
    void removeTimer(Node* target, const std::string& key);
    void removeAllTimers(Node* target);
    bool hasTimer(const Node* target, const std::string& key) const;
    void addUpdate(Node* target);
    void removeUpdate(Node* target);
    void forgetTarget(Node* target);

private:
    void updateTimers(double dt);
    void updateNodes(double dt);
    void fireTimers(Node* target, double dt);
    void compactTimers(Node* target);

    std::vector<Node*> timerTargets_;
    std::vector<Node*> updateTargets_;
    uint64_t stepCounter_ = 0;
    bool updatingTimers_ = false;
    bool updatingNodes_ = false;
    bool timerTargetsDirty_ = false;
    bool updateTargetsDirty_ = false;
};

}  // namespace engine
