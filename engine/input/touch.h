// One finger (or the mouse) on the screen, in design coordinates.
#pragma once

#include "engine/base/geometry.h"

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch {
public:
    // Where the touch is now / was at the previous event, in design coordinates.
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previousLocation_; }
    // Where the touch is in view coordinates (window pixels, top-left origin, y down).
    Vec2 locationInView() const { return locationInView_; }

    // The touch in the content space of `node`.
    Vec2 locationInNode(const Node& node) const;

private:
    friend class EventDispatcher;
    Vec2 location_, previousLocation_, locationInView_;
};

}  // namespace engine
