/*
 * Nudges the map with simulated drags until a picture stands near x = 512, and fills a moment's
 * area and tool rows together; success from the dragging means the picture exists, not that it got
 * centred.
 */
#include "tools/touchcheck/moment_steps.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "harness/harness.h"
#include "tools/touchcheck/touch_moments.h"

namespace touchcheck {

using engine::Vec2;

bool dragMapToShow(harness::Harness& h, const std::string& name, std::string& error) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto centre = h.nodeCenter(name);
        if (!centre) {
            error = "no node named " + name;
            return false;
        }
        // A picture at x = 1200 gives dx = -450: the finger goes from 737 to 287.
        const float dx = std::clamp(512.f - centre->x, -450.f, 450.f);
        if (std::fabs(dx) < 8.f) break;
        h.drag({512.f - dx / 2.f, 400.f}, {512.f + dx / 2.f, 400.f}, 10);
        auto after = h.nodeCenter(name);
        if (after && std::fabs(after->x - centre->x) < 1.f) break;  // at the end of the map
    }
    h.wait(0.1);
    return true;
}

void addTool(Moment& moment, const std::string& tool) {
    moment.areas.push_back({tool, {}});
    moment.tools.push_back({tool, {tool}});
}

}  // namespace touchcheck
