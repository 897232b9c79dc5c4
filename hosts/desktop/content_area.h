// The part of the window the game is drawn in. The game lays its scenes out once, at launch,
// for the window's proportions then (wide or 4:3); a window resized or made fullscreen later
// keeps those proportions for the picture: it is the largest rectangle of the launch window's
// proportions that fits, centred, with black bars filling the rest. So round art stays round and
// a touch lands where the picture shows it.
#pragma once

#include "engine/base/geometry.h"

namespace desktop {

struct ContentArea {
    // Window pixels, origin at the top-left.
    int left = 0, top = 0, width = 0, height = 0;

    // The area for a window of `window` pixels showing a picture of `aspect` (width / height);
    // an aspect of 0 or less fills the whole window.
    static ContentArea fit(engine::Size window, float aspect);

    engine::Size size() const { return engine::Size(float(width), float(height)); }
    bool contains(engine::Vec2 windowPixel) const;
    // A window pixel as a pixel of the area (origin at its top-left), kept within the area.
    engine::Vec2 toArea(engine::Vec2 windowPixel) const;
    bool operator==(const ContentArea&) const = default;
};

}  // namespace desktop
