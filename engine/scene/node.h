// The scene-graph node: placement, appearance, children, actions, timers and the drawing hook.
//
// Coordinates are design units with y growing upward. A node's content space has its origin at
// the bottom-left corner of its content rectangle (0, 0, contentSize); `nodeToParentTransform()`
// maps content space into the parent's content space:
//     position, then rotation (clockwise on screen, degrees), then scale, then skew,
//     all about the anchor point (a fraction of the content size).
//
// Ownership: a parent holds one reference to each child. A removed child is handed to the release
// pool rather than released at once, so a node that removes itself from inside its own action or
// callback lives until the frame ends.
//
// Running and pausing: a node is running between onEnter() (it joined a running scene) and
// onExit(). Its actions, timers, per-frame update and event listeners advance only while it is
// running and not paused by pause(). Actions and timers may be started before the node runs;
// they simply wait.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Renderer;  // defined by engine_render in engine/render/renderer.h
class Action;
class Scene;
struct Timer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A new autoreleased plain node.
    static Node* create();

    Node();
    ~Node() override;

    // Second construction phase for subclasses; returns false when the node cannot be built.
    virtual bool init() { return true; }

    // The class name shown by the harness dump: the dynamic type without its namespace
    // ("Node", "Sprite", a game layer's own class name).
    virtual std::string typeName() const;

    // ---- placement -------------------------------------------------------------------------
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 position() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    // Fraction of the content size that `position` refers to and that rotation and scale turn
    // about; (0, 0) by default, (0.5, 0.5) for sprites.
    void setAnchorPoint(Vec2 anchor);
    Vec2 anchorPoint() const { return anchorPoint_; }
    Vec2 anchorPointInPoints() const { return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height}; }

    // When true, `position` names the bottom-left corner while rotation and scale still turn about
    // the anchor point (layers and scenes: they sit at the origin and scale about their centre).
    void setIgnoreAnchorPointForPosition(bool ignore);

    virtual void setContentSize(Size size);
    Size contentSize() const { return contentSize_; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The uniform scale; when the two differ it is scaleX.
    float scale() const { return scaleX_; }

    // Degrees, positive turns clockwise on screen. Sets both rotation-skew angles.
    void setRotation(float degrees);
    float rotation() const { return rotationX_; }
    // Separate rotation of the x and y axes (degrees, clockwise).
    void setRotationSkewX(float degrees);
    void setRotationSkewY(float degrees);
    float rotationSkewX() const { return rotationX_; }
    float rotationSkewY() const { return rotationY_; }

    // Shear angles in degrees: skewX leans vertical lines, skewY tilts horizontal lines.
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float skewX() const { return skewX_; }
    float skewY() const { return skewY_; }

    // ---- appearance --------------------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // 0..255; a child's displayed opacity is its own times its parent's displayed opacity.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t opacity() const { return opacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B color() const { return color_; }

    // ---- identity ----------------------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& name() const { return name_; }

    // ---- hierarchy ---------------------------------------------------------------------------
    // Children draw in ascending local z-order; equal z keeps the order in which they were added
    // (or last given a z-order). A child that already has a parent, or this node itself, is
    // refused with a log line.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);

    // Removes the child; with `cleanup` its actions, timers and listeners (and those of its
    // subtree) are stopped. The parent's reference goes to the release pool.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    // The first node of this subtree (this node included) with the name, depth first in child
    // order; nullptr when there is none.
    Node* findByName(const std::string& name);

    // Children in draw order once sorted; `sortAllChildren()` applies pending z-order changes.
    const std::vector<Node*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    void sortAllChildren();
    Node* parent() const { return parent_; }

    void setLocalZOrder(int z);
    int localZOrder() const { return localZOrder_; }
    // Tie-breaker among equal z-orders: larger means added (or re-ordered) later.
    uint64_t orderOfArrival() const { return orderOfArrival_; }

    // ---- transforms --------------------------------------------------------------------------
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    // World (design) point into this node's content space, and back.
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle through nodeToParentTransform, axis aligned, in the parent's space.
    virtual Rect boundingBox() const;

    // ---- lifecycle ---------------------------------------------------------------------------
    // Called when the node joins / leaves a running scene (recursively, parents first on enter,
    // children first on exit). Overrides must call the base version.
    virtual void onEnter();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Pauses / resumes this node's actions, timers, update and listeners (not its children's).
    void pause();
    void resume();
    // True when the node's actions and timers do not advance: not running, or paused.
    bool isSuspended() const { return paused_ || !running_; }

    // ---- actions -----------------------------------------------------------------------------
    // Starts the action on this node; it takes its first step in the next action step. Returns
    // the action, or nullptr when it is null or already running elsewhere.
    Action* runAction(Action* action);
    // Ends every action of this node without completing it.
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    // Actions started and not yet finished or stopped; a sequence, spawn or repeat counts once.
    std::size_t numberOfRunningActions() const;

    // ---- timers ------------------------------------------------------------------------------
    using TimerCallback = std::function<void(float dt)>;
    static constexpr uint32_t kRepeatForever = 0xFFFFFFFFu;
    // Every frame.
    void schedule(TimerCallback callback, const std::string& key);
    // Every `interval` seconds (0 = every frame), forever.
    void schedule(TimerCallback callback, float interval, const std::string& key);
    // First after `delay` (or after `interval` when delay is 0), then `repeat` more times every
    // `interval`; `kRepeatForever` never stops.
    void schedule(TimerCallback callback, float interval, uint32_t repeat, float delay, const std::string& key);
    // Once after `delay`.
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    // Scheduling a key that is already scheduled replaces it and starts its time afresh.
    // Cancelling a key that is not scheduled does nothing.
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Per-frame update: after scheduleUpdate(), update(dt) runs every frame while not suspended.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    // ---- drawing -----------------------------------------------------------------------------
    // Visits this subtree in draw order (negative z children, self, the rest). Invisible nodes
    // are skipped with their subtree.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity);
    // Draws this node alone; `nodeToWorld` maps content space to world (design) space and
    // `displayedOpacity` (0..1) is the own opacity times the parent's displayed opacity.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
        (void)renderer; (void)nodeToWorld; (void)displayedOpacity;
    }

protected:
    void markTransformDirty() { transformDirty_ = true; }

private:
    friend class ActionManager;
    friend class Scheduler;
    friend class EventDispatcher;

    void insertChild(Node* child, int z);
    void detachChild(std::size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotationX_ = 0.f, rotationY_ = 0.f;
    float skewX_ = 0.f, skewY_ = 0.f;
    bool ignoreAnchorForPosition_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = colors::white;

    int tag_ = kInvalidTag;
    std::string name_;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool childrenDirty_ = false;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;

    bool running_ = false;
    bool paused_ = false;

    // Actions and timers live on the node; the managers keep lists of the nodes that have any.
    std::vector<RefPtr<Action>> actions_;
    std::vector<std::shared_ptr<Timer>> timers_;
    int actionSlot_ = -1;
    int timerSlot_ = -1;
    int updateSlot_ = -1;

    // Draw-order rank stamped by the event dispatcher when it orders listeners.
    uint64_t eventStamp_ = 0;
    int eventRank_ = 0;

};

// Makes a node of type T with `args`, runs its init() and hands it to the release pool;
// nullptr (and the object destroyed) when init() fails.
template <typename T, typename... Args>
T* createNode(Args&&... args) {
    T* node = new T(std::forward<Args>(args)...);
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace engine
