// Actions that happen at once: show, hide, remove the node, call a function.
#pragma once

#include <functional>

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void execute() override;
};

// Removes the node from its parent (with cleanup by default). The node lives until the frame's
// release-pool drain, so the rest of the frame may still touch it.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void execute() override;

private:
    bool cleanup_;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    void execute() override;

private:
    std::function<void()> function_;
};

}  // namespace engine
