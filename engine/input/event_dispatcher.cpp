/*
 * Registers listeners against scene nodes and delivers touches and keys to them, front to back.
 * Posted events wait in a queue until dispatchQueued sends each through dispatchTouch or
 * dispatchKey. Every key and every touch start ranks the running scene's nodes afresh and sorts
 * the matching listeners by that rank. Listeners that accept a touch start become its claimers,
 * and the rest of that touch goes to them alone. Handlers may add or remove listeners during
 * delivery, because the loops run over copies and check registration before each call.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition_scene.h"

namespace engine {
namespace {

bool transitionPlaying() {
    return dynamic_cast<TransitionScene*>(Director::instance().runningScene()) != nullptr;
}

}  // namespace

EventDispatcher& EventDispatcher::shared() {
    static EventDispatcher dispatcher;
    return dispatcher;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return makeAutoreleased<EventListenerTouchOneByOne>(); }
EventListenerKeyboard* EventListenerKeyboard::create() { return makeAutoreleased<EventListenerKeyboard>(); }

Vec2 Touch::locationInNode(const Node& node) const { return node.convertToNodeSpace(location_); }

// ---- registration ------------------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) {
        logError("EventDispatcher: listener refused (null, no node, or already registered)");
        return;
    }
    listener->node_ = node;
    listener->registered_ = true;
    listener->order_ = ++nextOrder_;
    // Takes a reference of its own, so a listener from create() outlives the release pool's drain.
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // Cleared first so that a dispatch loop still holding this listener in its copied list skips
    // it.
    listener->registered_ = false;
    listener->node_ = nullptr;
    // The lists may hold the last references; this one keeps the object alive until both have been
    // searched.
    RefPtr<EventListener> keep(listener);
    std::erase_if(listeners_, [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
    std::erase_if(claimers_, [listener](const RefPtr<EventListenerTouchOneByOne>& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListenersForNode(Node* node, bool recursive) {
    if (!node) return;
    // Collected first, since removeEventListener erases from listeners_ and would upset a loop
    // running over it.
    std::vector<EventListener*> doomed;
    for (auto& l : listeners_)
        if (l->node_ == node) doomed.push_back(l.get());
    for (EventListener* l : doomed) removeEventListener(l);
    if (recursive)
        for (Node* child : node->children()) removeEventListenersForNode(child, true);
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    listeners_.clear();
    claimers_.clear();
    // Forgets the touch in progress: its later moves and end are ignored, and a new touch can
    // start.
    activeTouch_ = -1;
}

std::size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

// ---- ordering ----------------------------------------------------------------------------------

void EventDispatcher::rankNode(Node* node, int& rank) {
    // Ranks follow draw order, which needs sorted children: those with negative z, then the node
    // itself, then the others. With children at z -1, 0 and 2, the child at -1 gets rank 0, the
    // node 1 and the other two 2 and 3.
    node->sortAllChildren();
    const auto& children = node->children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) rankNode(children[i], rank);
    node->eventStamp_ = rankStamp_;
    node->eventRank_ = rank++;
    for (; i < children.size(); ++i) rankNode(children[i], rank);
}

void EventDispatcher::rankSceneGraph() {
    // A new stamp outdates all earlier ranks at once, with no need to visit nodes that have left
    // the scene.
    ++rankStamp_;
    int rank = 0;
    if (Scene* scene = Director::instance().runningScene()) rankNode(scene, rank);
}

std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Type type) {
    rankSceneGraph();
    // Holds references, so a listener removed by a handler stays valid until the loop over this
    // list ends.
    std::vector<RefPtr<EventListener>> ordered;
    for (auto& l : listeners_) {
        if (l->type_ != type || !l->node_) continue;
        // An old stamp means the walk did not reach the node, so it is not in the running scene.
        if (l->node_->eventStamp_ != rankStamp_ || l->node_->isSuspended()) continue;
        ordered.push_back(l);
    }
    // Front first: the node drawn last comes first; listeners of one node keep their order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        if (a->node_->eventRank_ != b->node_->eventRank_) return a->node_->eventRank_ > b->node_->eventRank_;
        // Registration order decides between listeners of the same node, the earlier one first.
        return a->order_ < b->order_;
    });
    return ordered;
}

// ---- dispatch ----------------------------------------------------------------------------------

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 designPoint, Vec2 viewPoint) {
    if (!enabled_) return;
    if (phase == TouchPhase::Began) {
        // Since -1 stands for no touch, ids must not be negative.
        if (activeTouch_ >= 0 || transitionPlaying()) return;  // one touch at a time
        // Set before any handler runs and kept even if nobody claims the touch, so other ids stay
        // shut out until this one ends or is cancelled.
        activeTouch_ = id;
        touch_.location_ = touch_.previousLocation_ = designPoint;
        touch_.locationInView_ = viewPoint;
        claimers_.clear();
        Event event;
        for (auto& listener : orderedListeners(EventListener::Type::Touch)) {
            // A handler earlier in this loop may have removed it.
            if (!listener->registered_) continue;
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
            if (!touchListener->onTouchBegan) continue;
            // Returning true claims the touch. A claimer that swallows touches ends the search, so
            // listeners behind it do not hear of this touch at all; one that does not swallow lets
            // them claim it too.
            if (touchListener->onTouchBegan(&touch_, &event)) {
                claimers_.emplace_back(touchListener);
                if (touchListener->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
        return;
    }

    if (id != activeTouch_) return;
    touch_.previousLocation_ = touch_.location_;
    touch_.location_ = designPoint;
    touch_.locationInView_ = viewPoint;
    // Copied because a handler may remove listeners, which erases from claimers_, and because the
    // end of a touch empties it below.
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers = claimers_;
    // The touch is closed before its handlers run, so a new one can already begin from inside
    // them.
    if (phase != TouchPhase::Moved) {
        claimers_.clear();
        activeTouch_ = -1;
    }
    // One Event serves the whole delivery; a handler that stops it keeps the remaining claimers
    // from hearing this phase, but they stay claimers for the next.
    Event event;
    for (auto& listener : claimers) {
        if (!listener->registered_) continue;
        if (listener->node() && listener->node()->isSuspended()) continue;
        switch (phase) {
            case TouchPhase::Moved:
                if (listener->onTouchMoved) listener->onTouchMoved(&touch_, &event);
                break;
            case TouchPhase::Ended:
                if (listener->onTouchEnded) listener->onTouchEnded(&touch_, &event);
                break;
            case TouchPhase::Cancelled:
                if (listener->onTouchCancelled) listener->onTouchCancelled(&touch_, &event);
                break;
            case TouchPhase::Began:
                break;
        }
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_ || transitionPlaying()) return;
    Event event;
    for (auto& listener : orderedListeners(EventListener::Type::Keyboard)) {
        if (!listener->registered_) continue;
        auto* keyListener = static_cast<EventListenerKeyboard*>(listener.get());
        // A reference into the listener, which the ordered list keeps alive during the call.
        const auto& handler = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        if (handler) handler(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::postTouch(TouchPhase phase, int id, Vec2 designPoint, Vec2 viewPoint) {
    queue_.push_back({true, phase, id, designPoint, viewPoint, KeyCode::None, false});
}

void EventDispatcher::postKey(KeyCode key, bool pressed) {
    // The touch fields are only fillers here; isTouch being false sends the entry to dispatchKey.
    queue_.push_back({false, TouchPhase::Began, 0, {}, {}, key, pressed});
}

void EventDispatcher::dispatchQueued() {
    if (queue_.empty()) return;
    dispatching_.clear();
    // Swapping empties queue_ before delivery, so events posted by a handler wait for the next
    // call instead of growing the list being walked.
    dispatching_.swap(queue_);
    for (const Queued& q : dispatching_) {
        if (q.isTouch) dispatchTouch(q.phase, q.id, q.designPoint, q.viewPoint);
        else dispatchKey(q.key, q.pressed);
    }
    dispatching_.clear();
}

void EventDispatcher::clearQueue() { queue_.clear(); }

}  // namespace engine
