// Listeners for touches and keys. A listener is registered with the event dispatcher to follow
// a node: ordered by the node's draw order, front first, paused and removed with the node.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/ref.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

class Node;

// What a handler receives besides the touch or key; stopPropagation() keeps the event from the
// listeners after this one.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    friend class EventDispatcher;
    bool stopped_ = false;
};

class EventListener : public Ref {
public:
    enum class Type { Touch, Keyboard };

    explicit EventListener(Type type) : type_(type) {}
    bool isRegistered() const { return registered_; }
    Node* node() const { return node_; }

private:
    friend class EventDispatcher;
    Type type_;
    bool registered_ = false;
    Node* node_ = nullptr;   // the node it follows
    uint64_t order_ = 0;     // registration order, the tie-breaker
};

// One touch at a time. onTouchBegan decides whether the listener takes the touch; only a taken
// touch is sent to onTouchMoved / onTouchEnded / onTouchCancelled. With swallowing on, a taken
// touch is not offered to the listeners behind this one.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::Touch) {}

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    bool swallow_ = false;
};

// Key presses and releases; every enabled key listener of the running scene hears each key,
// front first.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
