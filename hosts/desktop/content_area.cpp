/*
 * Computes the centred rectangle of a given aspect inside a window, and tests or converts window
 * positions against it.
 */
#include "hosts/desktop/content_area.h"

#include <algorithm>
#include <cmath>

namespace desktop {

ContentArea ContentArea::fit(engine::Size window, float aspect) {
    const int windowW = std::max(0, int(window.width)), windowH = std::max(0, int(window.height));
    ContentArea area{0, 0, windowW, windowH};
    if (!(aspect > 0.f) || windowW == 0 || windowH == 0) return area;
    // A 1600x900 window at aspect 4:3 is wider than the picture, so width becomes 900 * 4/3 = 1200
    // and left 200.
    if (float(windowW) / float(windowH) > aspect) {
        area.width = std::max(1, int(std::lround(float(windowH) * aspect)));  // bars left and right
        area.left = (windowW - area.width) / 2;
    } else {
        area.height = std::max(1, int(std::lround(float(windowW) / aspect)));  // bars above and below
        area.top = (windowH - area.height) / 2;
    }
    return area;
}

// The right and bottom edges are outside, whereas toArea() can return exactly width or height.
bool ContentArea::contains(engine::Vec2 p) const {
    return p.x >= float(left) && p.x < float(left + width) && p.y >= float(top) && p.y < float(top + height);
}

engine::Vec2 ContentArea::toArea(engine::Vec2 p) const {
    return {std::clamp(p.x - float(left), 0.f, float(width)), std::clamp(p.y - float(top), 0.f, float(height))};
}

}  // namespace desktop
