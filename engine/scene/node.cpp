/*
 * Implements the scene tree, in which a parent holds a counted reference to each child and a child
 * holds a plain pointer back. Placement setters only mark the local matrix stale; it is rebuilt
 * when next read, and world matrices are multiplied up the parent chain on demand. Z-order changes
 * wait in the same way until a visit or a name search sorts the children. Entering, leaving and
 * cleanup walk down the tree over referenced copies of the child lists. Actions and timers go
 * through shared managers, and the destructor makes these and the event dispatcher forget the
 * node.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/action/action.h"
#include "engine/action/action_manager.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace engine {
namespace {

// One counter serves all nodes and starts at 1, so no two stamps are equal and 0 means the node
// was never added or reordered.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Node* Node::create() { return createNode<Node>(); }

Node::Node() = default;

// A child may outlive its parent when someone else holds a reference, so its back pointer is
// cleared before the parent's reference is given up.
Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    ActionManager::shared().forgetTarget(this);
    Scheduler::shared().forgetTarget(this);
    EventDispatcher::shared().removeEventListenersForNode(this);
}

std::string Node::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The call allocates the returned text with malloc, so it must go back through free, which
    // also accepts the null returned on failure. In that case the mangled name is used.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // Only a leading "engine::" (8 characters) is cut, so "engine::Sprite" gives "Sprite" while a
    // class in another namespace keeps its full name.
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

// ---- placement ---------------------------------------------------------------------------------

void Node::setPosition(Vec2 position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    // The anchor is a fraction of the size, so a new size moves the anchor in points and with it
    // the translation part of the matrix.
    transformDirty_ = true;
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotationX_ = rotationY_ = degrees;
    transformDirty_ = true;
}

void Node::setRotationSkewX(float degrees) {
    rotationX_ = degrees;
    transformDirty_ = true;
}

void Node::setRotationSkewY(float degrees) {
    rotationY_ = degrees;
    transformDirty_ = true;
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    transformDirty_ = true;
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    transformDirty_ = true;
}

// ---- hierarchy ---------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        logError("Node::addChild: null child refused");
        return;
    }
    if (child == this || child->parent_) {
        logError("Node::addChild: '%s' already has a parent (or is the parent itself); refused",
                 child->name_.c_str());
        return;
    }
    // A root has no parent and so passes the check above. Without this walk, a node deep in a tree
    // could adopt its own root and close a cycle, and loops that follow parent_ would never end.
    for (Node* p = parent_; p; p = p->parent_) {
        if (p == child) {
            logError("Node::addChild: '%s' is an ancestor; refused", child->name_.c_str());
            return;
        }
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    childrenDirty_ = true;
    // The child is fully linked by now, so its onEnter override can use parent(). Under a node
    // that is not running, it enters later with that node's onEnter.
    if (running_) child->onEnter();
}

// Exit and cleanup run while the child is still linked to this parent. Without cleanup its actions
// and timers stay registered and wait, suspended, until the child enters again.
void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    // Deferred: the child may be removing itself from inside its own action or callback.
    ReleasePool::shared().add(child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::findByName(const std::string& name) {
    if (name_ == name) return this;
    // Sorting first makes "first match" mean draw order among siblings, whatever order they were
    // added in.
    sortAllChildren();
    for (Node* child : children_)
        if (Node* found = child->findByName(name)) return found;
    return nullptr;
}

void Node::sortAllChildren() {
    if (!childrenDirty_) return;
    // Order of arrival is unique, so the order is total and a plain sort keeps equal z-orders in
    // arrival order without the temporary buffer a stable sort allocates.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        // For example, children with (z, arrival) of (0, 5), (0, 7) and (-1, 9) end up as 9, 5, 7.
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// A fresh arrival stamp is taken even when z stays the same, so the call also moves the node in
// front of its siblings of equal z. The parent is only marked here and sorts later.
void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    orderOfArrival_ = nextOrderOfArrival();
    if (parent_) parent_->childrenDirty_ = true;
}

// ---- transforms --------------------------------------------------------------------------------

const AffineTransform& Node::nodeToParentTransform() const {
    // The cached matrix depends on this node's own placement alone, so moving a parent does not
    // make it stale.
    if (!transformDirty_) return transform_;
    // Rotation is clockwise on screen, so the angles turn negatively in y-up space.
    float rx = -degreesToRadians(rotationX_), ry = -degreesToRadians(rotationY_);
    float cx = std::cos(rx), sx = std::sin(rx), cy = std::cos(ry), sy = std::sin(ry);
    // The x axis turns by rotationY_ and the y axis by rotationX_; equal angles give a plain
    // rotation. At 90 degrees and scale 1 the x axis (1, 0) becomes (0, -1), which points down:
    // clockwise with y up.
    AffineTransform t{cy * scaleX_, sy * scaleX_, -sx * scaleY_, cx * scaleY_, 0.f, 0.f};
    if (skewX_ != 0.f || skewY_ != 0.f) {
        AffineTransform skew{1.f, std::tan(degreesToRadians(skewY_)), std::tan(degreesToRadians(skewX_)), 1.f, 0.f, 0.f};
        // Skew is the right-hand factor, so it acts on content points before scale and rotation.
        // With skewX at 45 degrees, (0, 10) first becomes (10, 10).
        t = t * skew;
    }
    Vec2 anchor = anchorPointInPoints();
    Vec2 turned = t.applyToVector(anchor);
    // The translation is chosen so that the anchor lands on origin. Take size 100 x 50, anchor
    // (0.5, 0.5), scale 2 and position (200, 100): anchor is (50, 25), turned is (100, 50) and the
    // translation is (100, 50). When the anchor is ignored, origin is (250, 125) and the
    // translation (150, 75).
    Vec2 origin = ignoreAnchorForPosition_ ? position_ + anchor : position_;
    t.tx = origin.x - turned.x;
    t.ty = origin.y - turned.y;
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through this node's matrix first
    // and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

// ---- lifecycle ---------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added by an override during the loop enters at
    // once through insertChild. The running check below then keeps a child from entering twice.
    running_ = true;
    // Iterate over a copy: an onEnter override may add or remove children.
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    // The parent check skips a child that a sibling's onExit has removed in the meantime; the copy
    // keeps it alive until the loop ends.
    for (auto& child : children)
        if (child->parent_ == this && child->running_) child->onExit();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    EventDispatcher::shared().removeEventListenersForNode(this);
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children) child->cleanup();
}

// The flag is separate from running_, and neither onEnter nor onExit touches it, so a pause
// outlasts leaving and entering a scene.
void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

// ---- actions -----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        logError("Node::runAction: null action on '%s' ignored", name_.c_str());
        return nullptr;
    }
    // Refused whichever node is running the action, this one included.
    if (action->scheduled_) {
        logError("Node::runAction: an action already running cannot run again on '%s'", name_.c_str());
        return nullptr;
    }
    ActionManager::shared().addAction(this, action);
    return action;
}

void Node::stopAllActions() { ActionManager::shared().removeAllActions(this); }
void Node::stopAction(Action* action) { ActionManager::shared().removeAction(this, action); }

// When several actions share the tag, only the first live one in the list is stopped. Finished or
// unscheduled entries are passed over.
void Node::stopActionByTag(int tag) {
    if (Action* action = actionByTag(tag)) stopAction(action);
}

Action* Node::actionByTag(int tag) const {
    for (const auto& action : actions_)
        if (!action->isDone() && action->scheduled_ && action->tag() == tag) return action.get();
    return nullptr;
}

std::size_t Node::numberOfRunningActions() const { return ActionManager::shared().runningCount(this); }

// ---- timers ------------------------------------------------------------------------------------

void Node::schedule(TimerCallback callback, const std::string& key) {
    schedule(std::move(callback), 0.f, kRepeatForever, 0.f, key);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.f, key);
}

void Node::schedule(TimerCallback callback, float interval, uint32_t repeat, float delay, const std::string& key) {
    // Calling an empty std::function throws, so it is refused here, before a timer exists.
    if (!callback) {
        logError("Node::schedule: empty callback for key '%s' ignored", key.c_str());
        return;
    }
    Timer timer;
    timer.key = key;
    timer.callback = std::move(callback);
    // Negative values and NaN fail the comparison and become 0, for the interval and the delay
    // alike.
    timer.interval = interval > 0.f ? interval : 0.0;
    timer.delay = delay > 0.f ? delay : 0.0;
    timer.remaining = repeat;
    Scheduler::shared().addTimer(this, std::move(timer));
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    // A repeat of 0 means no runs after the first, so a delay of 2 gives a single call after two
    // seconds.
    schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Scheduler::shared().removeTimer(this, key); }
void Node::unscheduleAllCallbacks() { Scheduler::shared().removeAllTimers(this); }
bool Node::isScheduled(const std::string& key) const { return Scheduler::shared().hasTimer(this, key); }
void Node::scheduleUpdate() { Scheduler::shared().addUpdate(this); }
void Node::unscheduleUpdate() { Scheduler::shared().removeUpdate(this); }

// ---- drawing -----------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    if (!visible_) return;
    AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    // Opacity multiplies down the tree: an own value of 128 under a parent shown at 0.5 gives
    // about 0.25.
    float displayed = parentOpacity * (static_cast<float>(opacity_) / 255.f);
    sortAllChildren();
    // Both loops share the index. With z-orders -2, -1, 0 and 3, the first loop stops at index 2,
    // this node draws, and the rest follow on top of it. This relies on the sort just above.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, toWorld, displayed);
    draw(renderer, toWorld, displayed);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, displayed);
}

}  // namespace engine
