// Advances the actions of every node that has some, once per frame.
//
// Actions are stored on their node; the manager only keeps the list of nodes with actions. An
// action started during the action step (by a callback, say) takes its first step in the next
// frame. A finished action is removed in the step in which it finishes, so it no longer counts
// as running after that step.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    static ActionManager& shared();

    // Advances all actions of all nodes that are running and not paused.
    void update(double dt);

    // Node-side entry points (called by Node).
    void addAction(Node* target, Action* action);
    void removeAllActions(Node* target);
    void removeAction(Node* target, Action* action);
    std::size_t runningCount(const Node* target) const;
    void forgetTarget(Node* target);

private:
    void compactNode(Node* target);
    void compactTargets();

    std::vector<Node*> targets_;
    uint64_t stepCounter_ = 0;
    bool updating_ = false;
    bool targetsDirty_ = false;
};

}  // namespace engine
