/*
 * Each action's `execute` makes one call on the target node or runs a stored function, and does
 * nothing when there is no target or the function is empty.
 */
#include "engine/action/instant_actions.h"

#include "engine/scene/node.h"

namespace engine {

Show* Show::create() { return makeAutoreleased<Show>(); }
void Show::execute() {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return makeAutoreleased<Hide>(); }
void Hide::execute() {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return makeAutoreleased<RemoveSelf>(cleanup); }
void RemoveSelf::execute() {
    if (target_) target_->removeFromParent(cleanup_);
}

CallFunc* CallFunc::create(std::function<void()> function) { return makeAutoreleased<CallFunc>(std::move(function)); }
void CallFunc::execute() {
    // Calling an empty std::function would throw.
    if (function_) function_();
}

}  // namespace engine
