// Delivers touches and keys to listeners.
//
// Order: front-to-back draw order of the listeners' nodes; a listener hears events only while
// its node is in the front scene, running and not paused.
// Nothing is dispatched while a transition plays.
//
// Hosts and the harness queue events with post*(); the director dispatches the queue at the
// start of each frame. dispatch*() delivers at once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/ref.h"
#include "engine/input/event_listener.h"

namespace engine {

class EventDispatcher {
public:
    static EventDispatcher& shared();

    // Registers `listener` to follow `node` (a non-null node; a listener registers once).
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    // Removes the listeners that follow `node` (and, when recursive, its subtree).
    void removeEventListenersForNode(Node* node, bool recursive = false);
    void removeAllEventListeners();
    std::size_t listenerCount() const;

    // Delivers a touch at `designPoint`; `viewPoint` is the same point in view coordinates.
    // Only one touch is followed at a time: another id is ignored until the first one ends.
    void dispatchTouch(TouchPhase phase, int id, Vec2 designPoint, Vec2 viewPoint);
    void dispatchKey(KeyCode key, bool pressed);

    void postTouch(TouchPhase phase, int id, Vec2 designPoint, Vec2 viewPoint);
    void postKey(KeyCode key, bool pressed);
    // Dispatches everything queued, oldest first.
    void dispatchQueued();
    void clearQueue();

    // While disabled (a transition plays) nothing is delivered; queued events are dropped.
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    struct Queued {
        bool isTouch;
        TouchPhase phase;
        int id;
        Vec2 designPoint, viewPoint;
        KeyCode key;
        bool pressed;
    };

    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type);
    void rankSceneGraph();
    void rankNode(Node* node, int& rank);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers_;  // took the active touch
    std::vector<Queued> queue_;
    std::vector<Queued> dispatching_;
    Touch touch_;
    int activeTouch_ = -1;
    bool enabled_ = true;
    uint64_t nextOrder_ = 0;
    uint64_t rankStamp_ = 0;
};

}  // namespace engine
